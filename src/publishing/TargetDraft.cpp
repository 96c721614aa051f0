/*
 * Applies the edits made to a publishing target and decides which secret goes with them.
 * `effectiveSecret` is the centre: `canCheck` and `canSave` both depend on it, and it falls back
 * to the keychain only while `storedSecretApplies` finds the draft matching the original.
 */
#include "publishing/TargetDraft.h"

#include "platform/Keychain.h"
#include "text/TextTools.h"

TargetDraft::TargetDraft(const PublishTarget& original) : target(original), m_original(original)
{
    m_hadSecret = Keychain::read(original.secretAccount()).has_value();
}

bool TargetDraft::storedSecretApplies() const
{
    return m_hadSecret && target.kind == m_original.kind && target.username == m_original.username &&
           target.baseURL() == m_original.baseURL();
}

QString TargetDraft::effectiveSecret() const
{
    // A typed secret of only spaces still counts as typed: it trims to empty and blocks the check
    // and the save instead of falling back to the stored one.
    if (!secret.isEmpty())
        return secret.trimmed();
    if (storedSecretApplies())
        return Keychain::read(target.secretAccount()).value_or(QString());
    return {};
}

void TargetDraft::setKind(PublishTarget::Kind kind)
{
    // Has to come before the kind is assigned, because it compares with the old one.
    if (kind == PublishTarget::Kind::microblog && kind != target.kind &&
        TextTools::trimmedSpaces(target.url).isEmpty())
        target.url = microblogEndpoint();
    target.kind = kind;
}

bool TargetDraft::canCheck() const
{
    return !effectiveSecret().isEmpty() && target.baseURL().has_value();
}

bool TargetDraft::canSave() const
{
    if (TextTools::trimmedSpaces(target.url).isEmpty())
        return false;
    if (target.kind == PublishTarget::Kind::wordpress && target.username.isEmpty())
        return false;
    return !effectiveSecret().isEmpty();
}

TargetDraft::Saved TargetDraft::save() const
{
    // The keychain comes first, so a target is given back only once its typed secret is stored.
    // With an empty field the stored entry stays untouched.
    if (!secret.isEmpty()) {
        const KeychainStatus status = Keychain::save(secret.trimmed(), target.secretAccount());
        if (status != KeychainStatus::ok)
            return {std::nullopt, Keychain::describe(status)};
    }
    PublishTarget saved = target;
    if (TextTools::trimmedSpaces(saved.name).isEmpty()) {
        const std::optional<QUrl> base = saved.baseURL();
        saved.name = base && !base->host().isEmpty() ? base->host() : PublishTarget::label(saved.kind);
    }
    return {saved, QString()};
}

QString TargetDraft::microblogEndpoint()
{
    return QStringLiteral("https://micro.blog/micropub");
}
