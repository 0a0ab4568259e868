#pragma once

#include <QDoubleSpinBox>

namespace kino::widgets {

// A number field with a spin: the range and the step are the spin box's own (setRange,
// setSingleStep; the spin keeps the value inside the range). The text follows
// FormatNumber: decimals -1 writes the value as "%g", otherwise with that many decimals,
// and trimming drops trailing zeros and a trailing decimal point.
class CNumericEdit : public QDoubleSpinBox {
public:
    explicit CNumericEdit(QWidget* parent = nullptr);

    void SetFormat(int decimals, bool trimZeros);
    int Decimals() const { return decimals_; }
    bool TrimZeros() const { return trim_; }

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& position) const override;

private:
    int decimals_ = -1;
    bool trim_ = false;
};

}  // namespace kino::widgets
