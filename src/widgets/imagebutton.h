#pragma once

#include <QAbstractButton>
#include <QString>

#include "widgets/buttonface.h"

namespace kino::widgets {

// A command button shown as one of four pictures: up, down (pressed), focused and
// disabled. The pictures are named after the button's name with the letters U, D, F and
// X ("InsertScene" shows "INSERTSCENEU", "INSERTSCENED", ...); the recording indicator
// has only an up and a disabled picture. Tool tips go through QWidget::setToolTip, and a
// click emits clicked() as with any button.
class CImageButton : public QAbstractButton {
public:
    explicit CImageButton(const QString& name, QWidget* parent = nullptr);

    const QString& Name() const { return name_; }

    // The picture the button shows in its present state.
    ButtonFace CurrentFace() const;
    // The picture shown for face, which for a button without that picture is its up one.
    ButtonFace ShownFace(ButtonFace face) const;
    // The name of the picture shown for face: "INSERTSCENED" for the pressed InsertScene.
    QString PictureName(ButtonFace face) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
};

}  // namespace kino::widgets
