#pragma once

#include <QPageLayout>
#include <QString>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class QTextDocument;
class QWidget;

namespace gui {

// A report template is a Windows-1251 text in which "[NAME]" stands for a
// variable. The named variable takes `value`; any other name is left empty,
// as the report engine answers unknown variables.
std::string FillReportTemplate(std::string_view reportTemplate, std::string_view name,
                               std::string_view value);

// How a report lies on the sheet: a report of wide lines prints across it in
// a smaller type.
struct ReportSheet {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int fontPoints = 9;
};

// A report printed through a template file of the folder "print" under the
// program folder.
class ReportTemplate {
public:
    ReportTemplate(const std::filesystem::path& programDir, std::string_view fileName,
                   std::string variable, ReportSheet sheet = {});

    // The filled report as a printable document; a missing template gives an
    // empty report. `value` is Windows-1251, or any text as a QString.
    std::unique_ptr<QTextDocument> Document(std::string_view value) const;
    std::unique_ptr<QTextDocument> Document(const QString& value) const;
    // The print preview of the report, from which the user prints.
    void Preview(std::string_view value, QWidget* parent) const;
    void Preview(const QString& value, QWidget* parent) const;

private:
    std::filesystem::path m_path;
    std::string m_variable;
    ReportSheet m_sheet;
};

} // namespace gui
