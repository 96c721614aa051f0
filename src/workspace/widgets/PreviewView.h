#pragma once

#include "export/Exporter.h"
#include "platform/WebPreview.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class LibrarySheet;
class QLabel;
class QWebEnginePage;

// The selected sheet rendered without Markdown marks, in the editor's colours, font size and
// column width, read-only. The editor screen lays it over the editor while the preview is on
// and discards it when it goes off. The page is built again on every change of the sheet or
// the inputs; the web view reloads only when the page text changed, so it keeps its scroll
// position otherwise.
class PreviewView : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        LibrarySheet* sheet = nullptr;
        // The sheet's folder inside the library, for its relative pictures.
        std::optional<Exporter::ImageBase> baseURL;
        QString theme;
        double fontSize = 17;
        double lineWidth = 38;
    };

    // Web and mail links go to `openExternally` (the desktop's default programs when empty).
    explicit PreviewView(WebPreview::Opener openExternally = {}, QWidget* parent = nullptr);
    ~PreviewView() override;

    void apply(const Inputs& inputs);

    // The page last given to the web view.
    const QString& lastHTML() const { return m_lastHTML; }
    // Both absent where the web engine cannot start; the notice says why instead.
    QWebEnginePage* page() const { return m_web ? m_web->page() : nullptr; }
    QWidget* webView() const { return m_web ? m_web->widget() : nullptr; }
    QLabel* notice() const { return m_notice; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();

    Inputs m_inputs;
    QPointer<LibrarySheet> m_sheet;
    QMetaObject::Connection m_contentConnection;
    QString m_lastHTML;
    std::unique_ptr<WebPreview> m_web;
    QLabel* m_notice = nullptr;
};
