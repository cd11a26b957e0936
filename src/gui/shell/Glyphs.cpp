/*
 * Draws the program's button images at run time with QPainter on transparent square pixmaps:
 * 48-pixel images for the Start button and 24-pixel tool icons. Each Draw helper works in the
 * pixmap's own pixel coordinates, so its numbers fit only that size. StartGlyph rejects any index
 * other than 0 or 1 with kz::Error.
 */
#include "Glyphs.h"

#include "kz/Error.h"

#include <QPainter>
#include <QPainterPath>
#include <string>

namespace gui {

namespace {

constexpr int kStartSize = 48;
constexpr int kToolSize = 24;

QPixmap Blank(int size)
{
    QPixmap pixmap(size, size);
    // A new QPixmap's pixels are not initialised, so the pixmap is cleared to transparent before
    // any drawing.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A coloured disc with a white sign on it.
void DrawStartDisc(QPainter& painter, QColor fill, QColor border)
{
    painter.setBrush(fill);
    painter.setPen(QPen(border, 2));
    // The 42-pixel disc leaves a 3-pixel margin on each side of 48, so its 2-pixel border stays
    // inside the image.
    painter.drawEllipse(QRectF(3, 3, 42, 42));
    // This leaves a white brush and no pen, so the sign the caller draws next is solid white with
    // no outline.
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
}

void DrawStopped(QPainter& painter)
{
    DrawStartDisc(painter, QColor(40, 160, 60), QColor(20, 90, 30));
    // The triangle points right, with its tip at (36, 24) on the image's vertical middle.
    painter.drawPolygon(QPolygonF({QPointF(19, 13), QPointF(36, 24), QPointF(19, 35)}));
}

void DrawRunning(QPainter& painter)
{
    DrawStartDisc(painter, QColor(200, 40, 40), QColor(120, 20, 20));
    // The square spans 16 to 32 on both axes, so it is centred on (24, 24).
    painter.drawRect(QRectF(16, 16, 16, 16));
}

void DrawFile(QPainter& painter)
{
    painter.setBrush(QColor(240, 200, 90));
    painter.setPen(QColor(150, 110, 30));
    // The .5 offsets put the 1-pixel outlines on pixel centres, which keeps antialiased edges
    // sharp. The tab, 4.5 to 7.5, sits on top of the body's edge at 7.5.
    painter.drawRect(QRectF(2.5, 7.5, 19, 13));
    painter.drawRect(QRectF(2.5, 4.5, 8, 3));
}

void DrawReports(QPainter& painter)
{
    painter.setBrush(Qt::white);
    painter.setPen(QColor(70, 70, 120));
    painter.drawRect(QRectF(4.5, 2.5, 15, 19));
    // This draws lines at y = 7, 11 and 15; the next step, 19, is past 17.
    for (int y = 7; y <= 17; y += 4)
        painter.drawLine(7, y, 17, y);
}

void DrawService(QPainter& painter)
{
    painter.setPen(QPen(QColor(90, 90, 90), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(6, 18, 15, 9);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(90, 90, 90), 3));
    painter.drawEllipse(QRectF(13, 3, 8, 8));
}

void DrawHelp(QPainter& painter)
{
    painter.setBrush(QColor(60, 110, 200));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(2, 2, 20, 20));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(15);
    painter.setFont(font);
    painter.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
}

} // namespace

QPixmap StartGlyph(int index)
{
    if (index != 0 && index != 1)
        throw kz::Error("Нет картинки кнопки «Пуск» с номером " + std::to_string(index));
    QPixmap pixmap = Blank(kStartSize);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The index was checked above, so any value other than 0 here is 1.
    index == 0 ? DrawStopped(painter) : DrawRunning(painter);
    return pixmap;
}

QIcon ToolIcon(ToolGlyph glyph)
{
    QPixmap pixmap = Blank(kToolSize);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (glyph) {
    case ToolGlyph::File:
        DrawFile(painter);
        break;
    case ToolGlyph::Reports:
        DrawReports(painter);
        break;
    case ToolGlyph::Service:
        DrawService(painter);
        break;
    case ToolGlyph::Help:
        DrawHelp(painter);
        break;
    }
    // Painting is ended before the pixmap is turned into the icon.
    painter.end();
    return QIcon(pixmap);
}

} // namespace gui
