#pragma once

// Settings defaults that are decided when the application starts.
namespace AppDefaults {

// Registers the defaults that follow the interface language: Czech typography and proofing
// and the spelling language for Czech and Slovak, none of it for English.
void registerLanguageDefaults();

} // namespace AppDefaults
