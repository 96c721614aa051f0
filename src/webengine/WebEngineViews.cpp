#include "webengine/WebEngineViews.h"

#include "webengine/PreviewPage.h"

#include <QPointer>
#include <QWebEngineView>

namespace {

class EngineView final : public WebPreview {
public:
    EngineView(const Opener& openExternally, QWidget* parent)
    {
        m_view = new QWebEngineView(parent);
        m_page = new PreviewPage(openExternally, m_view);
        m_view->setPage(m_page);
    }
    ~EngineView() override
    {
        // The view must let go of the page before the page goes.
        if (m_view)
            m_view->setPage(nullptr);
        delete m_page.data();
    }

    QWidget* widget() const override { return m_view; }
    QWebEnginePage* page() const override { return m_page; }
    void show(const QString& html) override
    {
        if (m_page)
            m_page->show(html);
    }

private:
    QPointer<QWebEngineView> m_view;
    QPointer<PreviewPage> m_page;
};

} // namespace

namespace WebEngineViews {

WebPreview* make(const WebPreview::Opener& openExternally, QWidget* parent)
{
    // The page's scheme must be known before the engine makes anything.
    PreviewPage::registerScheme();
    return new EngineView(openExternally, parent);
}

} // namespace WebEngineViews
