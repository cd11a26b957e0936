/*
 * Builds every message box from a MessageBoxContent, or hands the content to a global hook when
 * one is set. Modal boxes sit over the active window and return the pressed button. Open boxes
 * delete themselves on close and report the button to a callback.
 */
#include "MessageBoxes.h"

#include "CommandGuard.h"

#include <QApplication>
#include <QGridLayout>
#include <QSpacerItem>
#include <memory>

namespace gui {

namespace {

// Not owned and never deleted here; nullptr sends the boxes to the screen.
MessageBoxHook* g_hook = nullptr;

// Room for the caption beside the frame's buttons: a box with a short text
// would otherwise cut its caption ("Инф… ция").
void FitCaption(QMessageBox& box)
{
    constexpr int kFrameButtons = 120;
    // If the style gives the box a layout that is not a grid, the caption is left as it is.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    // For example, a caption 100 pixels wide asks for 220 pixels, the extra 120 covering the
    // frame's buttons.
    const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kFrameButtons;
    // The spacer goes in a new last row that spans every column, so it widens the box without
    // moving its contents.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

std::unique_ptr<QMessageBox> MakeBox(const MessageBoxContent& content, QWidget* parent)
{
    Qt::WindowFlags flags = Qt::Dialog;
    if (content.topMost)
        flags |= Qt::WindowStaysOnTopHint;
    auto box = std::make_unique<QMessageBox>(content.icon, content.caption, content.text,
                                             content.buttons, parent, flags);
    box->setDefaultButton(content.defaultButton);
    FitCaption(*box);
    return box;
}

} // namespace

void SetMessageBoxHook(MessageBoxHook* hook)
{
    g_hook = hook;
}

QMessageBox::StandardButton ShowMessageBox(const MessageBoxContent& content)
{
    if (g_hook)
        return g_hook->Answer(content);
    const auto box = MakeBox(content, QApplication::activeWindow());
    box->setWindowModality(Qt::ApplicationModal);
    return static_cast<QMessageBox::StandardButton>(box->exec());
}

void OpenMessageBox(const MessageBoxContent& content, QWidget* parent, BoxAnswered answered)
{
    if (g_hook) {
        g_hook->Open(content, std::move(answered));
        return;
    }
    // Released from the unique_ptr: WA_DeleteOnClose makes Qt delete the box after it closes.
    QMessageBox* box = MakeBox(content, parent).release();
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, answered](int) { answered(box->standardButton(box->clickedButton())); });
    box->open();
}

QMessageBox::StandardButton ShowFailure(const QString& text)
{
    return ShowMessageBox({.icon = QMessageBox::Critical, .caption = AppTitle(), .text = text});
}

QMessageBox::StandardButton ShowInfo(const QString& text, const QString& caption)
{
    return ShowMessageBox({.icon = QMessageBox::Information,
                           .caption = caption.isEmpty() ? QStringLiteral("Информация") : caption,
                           .text = text});
}

QMessageBox::StandardButton AskWarning(const QString& text, const QString& caption,
                                       WarningDefault defaultButton)
{
    static constexpr QMessageBox::StandardButton kButtons[] = {QMessageBox::Yes, QMessageBox::No,
                                                               QMessageBox::Cancel};
    return ShowMessageBox(
        {.icon = QMessageBox::Warning,
         .caption = caption.isEmpty() ? QStringLiteral("Предупреждение") : caption,
         .text = text,
         .buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         .defaultButton = kButtons[static_cast<std::size_t>(defaultButton)],
         .topMost = true});
}

} // namespace gui
