#pragma once

#include <QString>
#include <optional>

#include "publishing/PublishTarget.h"

// The target editor's working copy and the rules around its secret, apart from the widgets.
// The secret the user types is kept only here until it is saved to the keychain; a stored
// secret is never read into a field. A stored secret belongs to the address, kind and user it
// was typed for: once any of them is edited, a check or a save needs the secret typed again,
// so a password never goes to an address it was not given for.
class TargetDraft {
public:
    // Looks up whether the keychain holds a secret for the target.
    explicit TargetDraft(const PublishTarget& original);

    PublishTarget target;
    // What the user typed into the secret field.
    QString secret;

    bool hadSecret() const { return m_hadSecret; }
    // A stored secret exists and still belongs to the address, kind and user being edited.
    bool storedSecretApplies() const;
    // The secret a check or a save would use: the typed one trimmed, else the stored one while
    // it applies, else empty.
    QString effectiveSecret() const;

    // Switching to the microblogging kind with no address fills in the service's endpoint.
    void setKind(PublishTarget::Kind kind);

    bool canCheck() const;
    bool canSave() const;

    // Stores a typed secret in the keychain, then gives the target to keep, named after its
    // host (or its kind) when the name is blank. When the keychain refuses the secret,
    // nothing is given and `failure` says why.
    struct Saved {
        std::optional<PublishTarget> target;
        QString failure;
    };
    Saved save() const;

    // The Micropub endpoint of the hosted microblogging service.
    static QString microblogEndpoint();

private:
    PublishTarget m_original;
    bool m_hadSecret = false;
};
