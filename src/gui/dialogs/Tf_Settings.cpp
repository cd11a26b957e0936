/*
 * Builds the settings dialog from a copy of the caller's TProcSettings. It has two group boxes of
 * check boxes, a combo box for the :70: placement and a spin box for TIME, each followed by a grey
 * explanation line. AddSwitch pairs each check box with a pointer to the bool member it shows.
 * Chosen applies these pairs to a fresh copy of the stored settings, so any field that no control
 * shows keeps its value.
 */
#include "Tf_Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

namespace gui {

namespace {

using Settings = data::TProcSettings;

// The placements of the ":70:" content, in the order of their config.ini values.
const QStringList& Field70Choices()
{
    // Each entry's index is the Field70Placement value it stands for. The constructor and Chosen
    // convert between the two with a plain cast, so this order must follow the enum.
    static const QStringList choices{
        QStringLiteral("на следующей строке после «:70:»"),
        QStringLiteral("на строке «:70:»"),
        QStringLiteral("любое"),
    };
    return choices;
}

} // namespace

Tf_Settings::Tf_Settings(const data::TProcSettings& settings, QWidget* parent)
    : Tf_MotherDialog(parent), m_settings(settings)
{
    setWindowTitle(QStringLiteral("Настройки"));
    setMouseTracking(true);
    Bevel()->setMouseTracking(true);
    SetHelpTopic(kHelpTopic);
    auto* layout = new QVBoxLayout(Bevel());

    // NewGroup sets this through its reference parameter before any row is added.
    QFormLayout* check = nullptr;
    layout->addWidget(NewGroup(QStringLiteral("Проверка"), check));
    AddSwitch(*check, "CHECK", &Settings::CHECK, QStringLiteral("Сбрасывать при запуске"),
              QStringLiteral("Каждый запуск проверки обнуляет счётчики и очищает монитор и "
                             "списки файлов."));
    AddSwitch(*check, "IDN_CRC_ONLY", &Settings::IDN_CRC_ONLY,
              QStringLiteral("ИИН/БИН только по контрольному разряду"),
              QStringLiteral("Проверяются длина, цифры и контрольный разряд; дата и тип - нет."));
    AddSwitch(*check, "RNN_CHK", &Settings::RNN_CHK, QStringLiteral("Проверка РНН"),
              QStringLiteral("Хранится в config.ini; на проверку файлов не влияет."));
    m_field70 = new QComboBox(Bevel());
    m_field70->setObjectName(QStringLiteral("Field70"));
    m_field70->addItems(Field70Choices());
    m_field70->setCurrentIndex(static_cast<int>(settings.Field70));
    check->addRow(QStringLiteral("Содержимое поля :70:"), m_field70);
    // A null control adds only the explanation line, which then sits under the combo box's row.
    AddRow(*check, nullptr,
           QStringLiteral("Где в заголовке файла должно начинаться содержимое поля :70:."));

    QFormLayout* files = nullptr;
    layout->addWidget(NewGroup(QStringLiteral("Файлы"), files));
    AddSwitch(*files, "OUTASDATE", &Settings::OUTASDATE, QStringLiteral("Принятые - в папку даты"),
              QStringLiteral("Принятые файлы кладутся в подпапку Out с именем дд.мм.гггг."));
    AddSwitch(*files, "DELEMPTY", &Settings::DELEMPTY,
              QStringLiteral("Удалять пустые папки во входящей"),
              QStringLiteral("После каждого цикла пустые подпапки In удаляются."));
    AddSwitch(*files, "DEBUG", &Settings::DEBUG, QStringLiteral("Отладочный журнал"),
              QStringLiteral("Каждый цикл пишет журнал; сбой перемещения останавливает проверку."));
    AddSwitch(*files, "END", &Settings::END, QStringLiteral("Остановка на пустой папке"),
              QStringLiteral("Проверка выключается, когда во входящей папке нет файлов."));
    AddSwitch(*files, "File", &Settings::File, QStringLiteral("Имя по счёту плательщика"),
              QStringLiteral("Обработанный файл получает имя счёта из поля :50: и «.txt»."));
    AddSwitch(*files, "KAZ1048", &Settings::KAZ1048, QStringLiteral("Кодировка WIN без файла"),
              QStringLiteral("Кодировка, когда проверяемого файла нет: WIN (1251), иначе DOS "
                             "(866)."));
    AddSwitch(*files, "TRAY", &Settings::TRAY, QStringLiteral("Значок в области уведомлений"),
              QStringLiteral("Свёрнутое окно уходит в значок; об отвергнутом файле сообщает "
                             "уведомление."));
    m_time = new QSpinBox(Bevel());
    m_time->setObjectName(QStringLiteral("TIME"));
    // The whole int range is allowed, so any stored TIME is shown as it is rather than clamped to
    // QSpinBox's default range of 0 to 99.
    m_time->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    m_time->setValue(settings.TIME);
    files->addRow(QStringLiteral("Значение TIME"), m_time);
    AddRow(*files, nullptr,
           QStringLiteral("Хранится в config.ini (AUTO - не 0); на обработку не влияет."));
    // The fixed frame keeps the size the dialog opens with: every row whole
    // (adjustSize would stop at two thirds of the screen's height).
    resize(sizeHint());
}

// Returns the group box and hands out its form layout through `form`; the tight vertical spacing
// keeps each control close to its explanation.
QGroupBox* Tf_Settings::NewGroup(const QString& title, QFormLayout*& form)
{
    auto* group = new QGroupBox(title, Bevel());
    form = new QFormLayout(group);
    form->setVerticalSpacing(2);
    return group;
}

void Tf_Settings::AddSwitch(QFormLayout& form, const char* key, bool data::TProcSettings::*member,
                            const QString& label, const QString& explanation)
{
    auto* box = new QCheckBox(label, Bevel());
    box->setObjectName(QString::fromLatin1(key));
    // The box starts from the stored copy, which at this point holds the same values the
    // constructor was given.
    box->setChecked(m_settings.*member);
    // Recorded so that Chosen can write the box's state back into the same member.
    m_switches.push_back({member, box});
    AddRow(form, box, explanation);
}

// A control with its explanation in small grey letters below it.
void Tf_Settings::AddRow(QFormLayout& form, QWidget* control, const QString& explanation)
{
    if (control)
        form.addRow(control);
    auto* line = new QLabel(explanation, Bevel());
    line->setStyleSheet(QStringLiteral("color: grey;"));
    QFont small = line->font();
    // The explanation is a tenth smaller than the label's font, so 10 pt becomes 9 pt. The
    // 20-pixel left margin indents it under its control.
    small.setPointSizeF(small.pointSizeF() * 0.9);
    line->setFont(small);
    line->setContentsMargins(20, 0, 0, 4);
    form.addRow(line);
}

data::TProcSettings Tf_Settings::Chosen() const
{
    data::TProcSettings chosen = m_settings;
    for (const BoolSwitch& sw : m_switches)
        chosen.*sw.member = sw.box->isChecked();
    chosen.TIME = m_time->value();
    chosen.Field70 = static_cast<swift::Field70Placement>(m_field70->currentIndex());
    return chosen;
}

void Tf_Settings::mouseMoveEvent(QMouseEvent* event)
{
    // The dialog and its bevel both track the mouse, so any move over them replaces the status-bar
    // hint.
    emit hintChanged(QStringLiteral("Настройки проверки"));
    Tf_MotherDialog::mouseMoveEvent(event);
}

} // namespace gui
