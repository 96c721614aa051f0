#pragma once

#include "research/ResearchItem.h"

#include <QWidget>

class LibraryStore;
class Panels;
class QLabel;
class QToolButton;

// The research item beside the editor while `AppState::researchURL` names it: a header with
// its name, its source (for a web clip), "open elsewhere" and close, and under it the PDF with
// its marks, the editable text, the picture or a placeholder.
class ResearchViewer : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxPictureWidth = 900;

    ResearchViewer(LibraryStore& library, Panels& panels, const QString& path, QWidget* parent = nullptr);

    QString path() const { return m_path; }
    ResearchItem::Kind kind() const { return m_kind; }
    QLabel* nameLabel() const { return m_name; }
    // Present only for a web clip with a known http or https source.
    QToolButton* sourceButton() const { return m_source; }
    QToolButton* openButton() const { return m_open; }
    QToolButton* closeButton() const { return m_close; }
    QWidget* content() const { return m_content; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* makeContent();
    // The name elided in the middle to the room the header leaves it.
    void fitName();

    LibraryStore& m_library;
    Panels& m_panels;
    QString m_path;
    ResearchItem::Kind m_kind;
    QLabel* m_name = nullptr;
    QToolButton* m_source = nullptr;
    QToolButton* m_open = nullptr;
    QToolButton* m_close = nullptr;
    QWidget* m_content = nullptr;
};
