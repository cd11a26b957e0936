#pragma once

#include <QDialog>

class QFrame;
class QToolBar;
class QToolButton;

namespace gui {

// The base of every secondary window: a fixed dialog frame with only the
// system menu, a raised working area and the OK / Cancel tool bar at the
// lower right. The dialog sees every key before its controls: Esc cancels,
// Enter does what the OK button does, except where the focused control needs
// the key itself (lists, grids, open drop-downs), and F1 opens the window's
// help topic.
class Tf_MotherDialog : public QDialog {
    Q_OBJECT
public:
    enum class Frame { Fixed, Sizeable };

    explicit Tf_MotherDialog(QWidget* parent = nullptr);

    QToolButton* OkButton() const { return m_tbOk; }
    QToolButton* CancelButton() const { return m_tbCancel; }

signals:
    // Text for the hint panel of the main window's status bar.
    void hintChanged(const QString& text);

protected:
    // The working area that descendants fill.
    QFrame* Bevel() const { return m_bevel; }
    // The OK button's action; descendants replace it to check and save.
    virtual void tb_OKClick();
    void tb_CancelClick();
    // Windows that close by their own buttons do without the OK / Cancel bar.
    void HideOkBar();
    // The frame: always the system menu and close box, a maximise box only
    // when asked for; a fixed frame keeps the size the dialog opens with.
    void SetFrame(Frame frame, bool maximiseButton = false);
    // The help topic F1 opens; 0, the top of the help page.
    void SetHelpTopic(int topic) { m_helpTopic = topic; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool FormKeyDown(int key);
    bool FocusNeedsEnter() const;
    void ShowHelpTopic();

    QFrame* m_bevel;
    QToolBar* m_tbarOk;
    QToolButton* m_tbOk;
    QToolButton* m_tbCancel;
    Frame m_frame = Frame::Fixed;
    int m_helpTopic = 0;
};

} // namespace gui
