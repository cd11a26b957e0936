#pragma once

#include "dialogs/Tf_MotherDialog.h"

#include <string>

class QPlainTextEdit;

namespace gui {

// A read-only view of one Windows-1251 text file in the base dialog.
class TextFileDialog : public Tf_MotherDialog {
    Q_OBJECT
public:
    // Raises std::runtime_error when the file cannot be read.
    TextFileDialog(const QString& caption, const std::string& path, QWidget* parent);

    QString Text() const;

private:
    QPlainTextEdit* m_text;
};

} // namespace gui
