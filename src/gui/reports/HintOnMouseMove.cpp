/*
 * Installs one event filter on the dialog and on the listed controls; each mouse move over any of
 * them emits the dialog's hintChanged with the fixed hint.
 */
#include "HintOnMouseMove.h"

#include "dialogs/Tf_MotherDialog.h"

#include <QEvent>

namespace gui {

namespace {

class HintFilter : public QObject {
public:
    HintFilter(Tf_MotherDialog& dialog, QString hint)
        : QObject(&dialog), m_dialog(dialog), m_hint(std::move(hint))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            emit m_dialog.hintChanged(m_hint);
        // Returning false lets the move go on to the widget itself.
        return false;
    }

private:
    Tf_MotherDialog& m_dialog;
    QString m_hint;
};

} // namespace

void HintOnMouseMove(Tf_MotherDialog& dialog, const QString& hint, const QList<QWidget*>& controls)
{
    // Parented to the dialog, so it is destroyed with the dialog.
    auto* filter = new HintFilter(dialog, hint);
    QList<QWidget*> watched = controls;
    watched << &dialog;
    for (QWidget* widget : watched) {
        // Mouse tracking is needed so that moves arrive without a button held down.
        widget->setMouseTracking(true);
        widget->installEventFilter(filter);
    }
}

} // namespace gui
