#pragma once

#include <QString>
#include <optional>

// The revision baselines of sheets, `.vellora/revize/<sheet id>.md`: the text a sheet had when
// its revision mode began, against which its changes are marked. Keyed by the persistent sheet
// id, so a baseline follows its sheet through renames and moves.
class BaselineFolder {
public:
    // `folder` is the library's `.vellora/revize`.
    explicit BaselineFolder(QString folder);

    const QString& folder() const { return m_folder; }
    // The baseline file of a sheet id; nothing for an id that is not a valid sheet id.
    std::optional<QString> pathOf(const QString& sheetId) const;
    // Nothing when there is no baseline or it cannot be read.
    std::optional<QString> read(const QString& sheetId) const;
    // Makes the folder; failures show when a baseline is written.
    void createFolder() const;
    // The reason on failure; the id must be valid (see `pathOf`).
    std::optional<QString> write(const QString& sheetId, const QString& text) const;
    // Failures are ignored: a baseline left behind marks nothing once the mode is off.
    void remove(const QString& sheetId) const;

private:
    QString m_folder;
};
