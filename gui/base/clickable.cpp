/*
 * Labels that act as buttons. A left press and a left release inside the label, or a call to
 * click() while the label is enabled, emit Click. ClickPicture keeps a pixmap and either sizes the
 * control to it or scales it to fill the control.
 */
#include "gui/base/clickable.h"

#include <QMouseEvent>

namespace korvelt {

ClickLabel::ClickLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

void ClickLabel::setForeColor(const QColor& c)
{
    // Only the Active and Inactive groups change, so the Disabled group's greyed text colour stays
    // in force.
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::WindowText, c);
    p.setColor(QPalette::Inactive, QPalette::WindowText, c);
    setPalette(p);
}

void ClickLabel::click()
{
    if (isEnabled())
        emit Click();
}

void ClickLabel::mousePressEvent(QMouseEvent* e)
{
    pressed_ = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e)
{
    const bool was = pressed_;
    pressed_ = false;
    // A click counts only when the same label saw the left press and the release lands inside its
    // rect, so dragging off before letting go cancels it.
    if (was && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        emit Click();
        return;  // the handler may have unloaded the window
    }
    QLabel::mouseReleaseEvent(e);
}

ClickPicture::ClickPicture(QWidget* parent) : ClickLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ClickPicture::setPicture(const QPixmap& p)
{
    picture_ = p;
    // A stretched picture follows the control's size, so only an unstretched one resizes the
    // control to the pixmap's logical size.
    if (!stretch_ && !p.isNull())
        resize(p.deviceIndependentSize().toSize());
    setPixmap(p);
}

void ClickPicture::setStretch(bool on)
{
    stretch_ = on;
    setScaledContents(on);
}

} // namespace korvelt
