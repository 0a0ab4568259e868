#include "app/publishwizard.h"

#include "app/publishdonepage.h"
#include "app/publishpage.h"
#include "app/userprompts.h"
#include "publish/calculatefilesize.h"

namespace kino::app {

CPublishWizard::CPublishWizard(const CPublishContext& context, QWidget* parent)
    : QWizard(parent), m_context(context) {
    setObjectName("PublishWizard");
    setWindowTitle("Publish");
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnStartPage);
    m_publishPage = new CPublishPage(context, this);
    m_donePage = new CPublishDonePage(context, this);
    setPage(kPublishPage, m_publishPage);
    setPage(kDonePage, m_donePage);
    setStartId(kPublishPage);
    connect(m_publishPage, &CPublishPage::Published, this, [this] {
        if (currentId() == kPublishPage) next();
    });
    // The page is entered again on the way back from the complete page: the movie, gone
    // when the page was left, is compiled again for its size.
    connect(this, &QWizard::currentIdChanged, this, [this](int id) {
        if (id != kPublishPage) return;
        if (m_publishPageEntered) m_publishPage->initializePage();
        m_publishPageEntered = true;
    });
    resize(560, 420);
}

void CPublishWizard::reject() {
    if (currentId() == kPublishPage && m_publishPage->IsBusy()) {
        // The workers use the project without locks: the wizard stays until they end.
        if (!m_publishPage->SizeKnown())
            m_context.prompts.Tell({editing::kProgramCaption, publish::kCalculationNotComplete});
        return;
    }
    QWizard::reject();
}

}  // namespace kino::app
