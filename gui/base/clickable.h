#pragma once
// Labels and pictures that the user clicks like buttons. A disabled one is
// drawn greyed and ignores the mouse.
#include <QLabel>
#include <QPixmap>

namespace korvelt {

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(const QString& caption = {}, QWidget* parent = nullptr);
    explicit ClickLabel(QWidget* parent) : ClickLabel(QString(), parent) {}

    // Text colour; the disabled look overrides it.
    void setForeColor(const QColor& c);

    // Raises Click as a mouse click on the label would.
    void click();

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool pressed_ = false;
};

// A picture shown at its own size, or stretched to the control's size.
class ClickPicture : public ClickLabel {
    Q_OBJECT
public:
    explicit ClickPicture(QWidget* parent = nullptr);

    void setPicture(const QPixmap& p);
    QPixmap picture() const { return picture_; }
    void setStretch(bool on);
    bool stretch() const { return stretch_; }

private:
    QPixmap picture_;
    bool stretch_ = false;
};

} // namespace korvelt
