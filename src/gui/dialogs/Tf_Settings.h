#pragma once

#include "Tf_MotherDialog.h"
#include "data/ProcSettings.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QSpinBox;

namespace gui {

// The processing switches of config.ini, each with a line that says what it
// does, grouped as «Проверка» and «Файлы». The dialog only chooses: the
// caller writes the choice when the dialog is accepted. Each control is
// named after its key.
class Tf_Settings : public Tf_MotherDialog {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 30;

    Tf_Settings(const data::TProcSettings& settings, QWidget* parent = nullptr);

    // The switches as the controls now hold them.
    data::TProcSettings Chosen() const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct BoolSwitch {
        bool data::TProcSettings::*member;
        QCheckBox* box;
    };

    QGroupBox* NewGroup(const QString& title, QFormLayout*& form);
    void AddSwitch(QFormLayout& form, const char* key, bool data::TProcSettings::*member,
                   const QString& label, const QString& explanation);
    void AddRow(QFormLayout& form, QWidget* control, const QString& explanation);

    data::TProcSettings m_settings;
    std::vector<BoolSwitch> m_switches;
    QSpinBox* m_time = nullptr;
    QComboBox* m_field70 = nullptr;
};

} // namespace gui
