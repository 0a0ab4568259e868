/*
 * A button that draws its own picture from its name and state instead of loading one. CurrentFace
 * picks the face from the widget's state, and ShownFace turns any face the button lacks into Up
 * before painting.
 */
#include "widgets/imagebutton.h"

#include <QPainter>

#include "widgets/buttonpictures.h"

namespace kino::widgets {

namespace {

// The recording indicator is a lamp: it is either lit or greyed.
bool HasOnlyUpAndDisabled(const QString& name) {
    return name.compare(QLatin1String("Recording"), Qt::CaseInsensitive) == 0;
}

}  // namespace

CImageButton::CImageButton(const QString& name, QWidget* parent)
    : QAbstractButton(parent), name_(name) {
    setObjectName(name);
    // StrongFocus lets both Tab and a click give the button focus, which the Focused face then
    // shows.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(name);
}

ButtonFace CImageButton::CurrentFace() const {
    // Disabled wins over pressed, and pressed wins over focused.
    if (!isEnabled()) return ShownFace(ButtonFace::Disabled);
    if (isDown()) return ShownFace(ButtonFace::Down);
    if (hasFocus()) return ShownFace(ButtonFace::Focused);
    return ButtonFace::Up;
}

ButtonFace CImageButton::ShownFace(ButtonFace face) const {
    // Example: a pressed "Recording" button shows Up, so PictureName gives "RECORDINGU".
    if (HasOnlyUpAndDisabled(name_) && (face == ButtonFace::Down || face == ButtonFace::Focused))
        return ButtonFace::Up;
    return face;
}

QString CImageButton::PictureName(ButtonFace face) const {
    return name_.toUpper() + QLatin1Char(ButtonFaceLetter(ShownFace(face)));
}

QSize CImageButton::sizeHint() const { return {32, 32}; }

QSize CImageButton::minimumSizeHint() const { return {16, 16}; }

void CImageButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    DrawButtonPicture(painter, rect(), name_, CurrentFace());
}

}  // namespace kino::widgets
