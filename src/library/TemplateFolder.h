#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// One template file of the library's hidden templates folder.
struct Template {
    QString name; // file name without extension, NFC
    QString path;
    bool operator==(const Template&) const = default;
};

// The templates folder `.vellora/sablony`: plain Markdown files the user may also edit in a
// file manager. The five built-in templates are written only when the folder does not exist
// yet, so templates the user deleted stay deleted.
class TemplateFolder {
public:
    // Every write lands inside `libraryRoot` (see InsideLibrary); without a root, writes are
    // not checked.
    explicit TemplateFolder(QString folder, QString libraryRoot = {});

    const QString& folder() const { return m_folder; }

    // Creates the folder with the built-in templates when nothing exists at its path.
    void ensure() const;
    // The templates in file-manager order (after ensure()).
    QList<Template> list() const;
    // Writes a text as the template `name` (made file-name safe), replacing one of the same
    // file name. Returns the error message, or an empty text on success.
    QString save(const QString& content, const QString& name) const;

    // Replaces the date placeholders, always in Czech.
    static QString fill(const QString& text, const QDateTime& date);

private:
    QString m_folder;
    QString m_root;
};
