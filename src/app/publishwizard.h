#pragma once

#include <QWizard>

#include "app/publishcontext.h"

namespace kino::app {

class CPublishDonePage;
class CPublishPage;

// The publishing wizard the "Publish" button opens over the main window: the
// "Publication" page, then the "Publication complete" page, which a successful
// publication moves to. While a worker of the first page runs the wizard cannot be
// closed (leaving during the size calculation says "File Calculation not complete.").
class CPublishWizard : public QWizard {
    Q_OBJECT

public:
    enum PageId { kPublishPage = 0, kDonePage = 1 };

    CPublishWizard(const CPublishContext& context, QWidget* parent = nullptr);

    CPublishPage* PublishPage() const { return m_publishPage; }
    CPublishDonePage* DonePage() const { return m_donePage; }

    void reject() override;

private:
    CPublishContext m_context;
    CPublishPage* m_publishPage;
    CPublishDonePage* m_donePage;
    bool m_publishPageEntered = false;
};

}  // namespace kino::app
