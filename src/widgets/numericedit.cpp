#include "widgets/numericedit.h"

#include <QLineEdit>
#include <QRegularExpression>

#include "widgets/numberformat.h"

namespace kino::widgets {

namespace {

// The spin box rounds its value to its own decimals; "%g" shows six significant digits.
constexpr int kGeneralDecimals = 6;

}  // namespace

CNumericEdit::CNumericEdit(QWidget* parent) : QDoubleSpinBox(parent) {
    QDoubleSpinBox::setDecimals(kGeneralDecimals);
    setKeyboardTracking(false);
}

void CNumericEdit::SetFormat(int decimals, bool trimZeros) {
    decimals_ = decimals < 0 ? -1 : decimals;
    trim_ = trimZeros;
    QDoubleSpinBox::setDecimals(decimals_ < 0 ? kGeneralDecimals : decimals_);
    lineEdit()->setText(textFromValue(value()));
}

QString CNumericEdit::textFromValue(double number) const {
    return QString::fromStdString(FormatNumber(number, decimals_, trim_));
}

double CNumericEdit::valueFromText(const QString& text) const {
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    return ok ? number : value();
}

QValidator::State CNumericEdit::validate(QString& text, int& /*position*/) const {
    const QString trimmed = text.trimmed();
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    if (ok) return number >= minimum() && number <= maximum() ? QValidator::Acceptable
                                                              : QValidator::Intermediate;
    // Something on the way to a number: a sign, digits, a point, an exponent begun.
    static const QRegularExpression partial(
        QStringLiteral("^[+-]?[0-9]*\\.?[0-9]*([eE][+-]?[0-9]*)?$"));
    return partial.match(trimmed).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

}  // namespace kino::widgets
