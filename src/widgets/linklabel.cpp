/*
 * A label drawn as a hyperlink. A left-button release either emits Clicked in notification mode,
 * or opens the address in the browser, with a "mailto:" prefix for mail links.
 */
#include "widgets/linklabel.h"

#include <QMouseEvent>

#include "platform/browser.h"

namespace kino::widgets {

CLinkLabel::CLinkLabel(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Link));
    setPalette(colours);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
}

void CLinkLabel::SetAddress(const QString& address, LinkKind kind) {
    address_ = address;
    kind_ = kind;
    // A caption set before the address is kept; only an empty label shows the address.
    if (text().isEmpty()) setText(address);
}

QString CLinkLabel::Target() const {
    return kind_ == LinkKind::Mail ? QStringLiteral("mailto:") + address_ : address_;
}

void CLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A release outside the label, after the pointer was dragged off it, does nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    if (notify_) {
        emit Clicked();
        return;
    }
    // A browser that fails to start is not reported.
    if (!address_.isEmpty()) platform::OpenInBrowser(Target().toStdString());
}

}  // namespace kino::widgets
