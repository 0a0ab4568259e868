#pragma once

#include <QLabel>
#include <QString>

namespace kino::widgets {

// How a link label opens its address.
enum class LinkKind {
    Open = 1,  // the address itself, in the web browser
    Mail = 2,  // "mailto:" + the address
};

// A clickable address. A click opens it in the browser, or, in notification mode, only
// emits Clicked for the owner to act on.
class CLinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit CLinkLabel(QWidget* parent = nullptr);

    void SetAddress(const QString& address, LinkKind kind = LinkKind::Open);
    const QString& Address() const { return address_; }
    LinkKind Kind() const { return kind_; }
    // What a click opens: the address, or "mailto:" + the address for an e-mail link.
    QString Target() const;

    void SetNotify(bool notify) { notify_ = notify; }
    bool Notify() const { return notify_; }

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString address_;
    LinkKind kind_ = LinkKind::Open;
    bool notify_ = false;
};

}  // namespace kino::widgets
