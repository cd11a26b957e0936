#pragma once

#include <QDialog>

class QLabel;

namespace gui {

// The splash and About window: a picture with the version line, the maker's
// lines and two links. Any key, or a click on the picture or a plain label,
// closes it; a click on a link opens the link.
class TAbout_f : public QDialog {
    Q_OBJECT
public:
    explicit TAbout_f(QWidget* parent = nullptr);

    // "v. " + version + " (2014) " + the executable's date as dd.mm.yy.
    static QString VersionLine();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* AddLabel(const QString& text, const QRect& place, Qt::Alignment alignment);
    QLabel* AddLink(const QString& text, const QString& url, const QRect& place);

    QLabel* m_image;
    QLabel* m_ver;
    QLabel* m_email;
    QLabel* m_web;
};

} // namespace gui
