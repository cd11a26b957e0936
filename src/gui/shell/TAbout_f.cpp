/*
 * Builds a frameless, fixed-size About dialog: a painted picture fills it, and labels sit at fixed
 * places on top. The picture and every label pass their events to eventFilter. A mouse release
 * over a link label opens its address, a release anywhere else closes the dialog, and hovering
 * underlines a link. Any key also closes the dialog. The version line is refilled each time the
 * dialog is shown.
 */
#include "TAbout_f.h"

#include "Version.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QUrl>

namespace gui {

namespace {

// The picture and the dialog use the same size, so the label rectangles match the picture's
// coordinates.
constexpr int kWidth = 458;
constexpr int kHeight = 344;

const QString kEdition = QStringLiteral("Стандартная версия");
const QString kMailTo = QStringLiteral("mailto:support@velar.example");
// This is appended to the mail address only when the link is opened.
const QString kMailSubject = QStringLiteral("?subject=Программа%20'Велар'");
const QString kWebAddress = QStringLiteral("https://velar.example/");

QPixmap SplashPicture()
{
    QPixmap picture(kWidth, kHeight);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(20, 60, 120));
    sky.setColorAt(1, QColor(60, 130, 190));
    // The gradient runs from top to bottom, so the colour changes with height only.
    painter.fillRect(picture.rect(), sky);
    painter.setBrush(QColor(240, 200, 60));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(90, 110), 46, 46);
    QFont title = painter.font();
    title.setPixelSize(44);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(150, 70, 290, 60), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Велар"));
    title.setPixelSize(15);
    title.setBold(false);
    painter.setFont(title);
    painter.drawText(QRect(150, 128, 290, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Приём SWIFT-файлов"));
    painter.setPen(QColor(255, 255, 255, 160));
    // This text lies under the empty web link label made in the constructor, so the painted words
    // act as that link.
    painter.drawText(QRect(8, 278, 114, 58), Qt::AlignCenter, QStringLiteral("velar.example"));
    return picture;
}

} // namespace

TAbout_f::TAbout_f(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_image(new QLabel(this))
{
    setWindowTitle(QStringLiteral("О программе"));
    setFixedSize(kWidth, kHeight);
    m_image->setPixmap(SplashPicture());
    m_image->setGeometry(0, 0, kWidth, kHeight);
    // Clicks on the picture reach eventFilter too, so a release on the background closes the
    // dialog.
    m_image->installEventFilter(this);

    AddLabel(kEdition, QRect(246, 170, 200, 18), Qt::AlignRight);
    // The edition text is only a placeholder; showEvent replaces it with VersionLine.
    m_ver = AddLabel(kEdition, QRect(246, 188, 200, 18), Qt::AlignRight);
    AddLabel(QStringLiteral("Мастерская прикладных программ «Тихий берег»"),
             QRect(130, 222, 320, 18), Qt::AlignLeft);
    AddLabel(QStringLiteral("050000, г. Алматы, ул. Примерная, 1, офис 101"),
             QRect(130, 240, 320, 18), Qt::AlignLeft);
    AddLabel(QStringLiteral("тел. +7 (727) 000-00-00   e-mail:"), QRect(130, 258, 320, 18),
             Qt::AlignLeft);
    m_email = AddLink(QStringLiteral("support@velar.example"), kMailTo, QRect(130, 276, 320, 18));
    // The label has no text and only makes the painted web text clickable.
    m_web = AddLink(QString(), kWebAddress, QRect(8, 278, 114, 66));
}

QLabel* TAbout_f::AddLabel(const QString& text, const QRect& place, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, this);
    label->setGeometry(place);
    // Vertical centring is always added to the caller's horizontal alignment.
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    label->installEventFilter(this);
    return label;
}

QLabel* TAbout_f::AddLink(const QString& text, const QString& url, const QRect& place)
{
    auto* link = new QLabel(text, this);
    link->setGeometry(place);
    // eventFilter reads the address back from the tooltip, so changing the tooltip changes where
    // the link leads.
    link->setToolTip(url);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("color: #a8d0ff; background: transparent;"));
    link->installEventFilter(this);
    return link;
}

QString TAbout_f::VersionLine()
{
    // The date is the executable file's modification time, so copying or rebuilding the file
    // changes it.
    const QDateTime built = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    return QStringLiteral("v. ") + QString::fromUtf8(mt102::kVersion) + QStringLiteral(" (2014) ") +
           built.toString(QStringLiteral("dd.MM.yy"));
}

void TAbout_f::showEvent(QShowEvent* event)
{
    // The version line is filled on every show so the date reflects the file as it is then.
    m_ver->setText(VersionLine());
    QDialog::showEvent(event);
}

void TAbout_f::keyPressEvent(QKeyEvent* event)
{
    // Every key, Escape among them, is accepted and closes the dialog.
    event->accept();
    close();
}

bool TAbout_f::eventFilter(QObject* watched, QEvent* event)
{
    // All filtered objects are labels; isLink stays false for any other object because the cast
    // then gives null.
    auto* label = qobject_cast<QLabel*>(watched);
    const bool isLink = label == m_email || label == m_web;
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (label == m_email)
            QDesktopServices::openUrl(QUrl(m_email->toolTip() + kMailSubject));
        else if (label == m_web)
            QDesktopServices::openUrl(QUrl(m_web->toolTip()));
        else
            close();
        // The release is consumed, so the label itself does nothing more with it.
        return true;
    case QEvent::Enter:
    case QEvent::Leave:
        if (isLink) {
            QFont font = label->font();
            // Entering a link underlines it and leaving removes the underline; the event still
            // goes on.
            font.setUnderline(event->type() == QEvent::Enter);
            label->setFont(font);
        }
        return false;
    default:
        return false;
    }
}

} // namespace gui
