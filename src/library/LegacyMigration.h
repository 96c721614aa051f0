#pragma once

class LibraryStore;

// Brings the texts of the legacy object store into the folder library, once per user (the
// setting `migratedToFiles`). The legacy store is only read.
namespace LegacyMigration {

// Called at start-up right after the store has started and before sample sheets are offered;
// imported texts make the samples unnecessary (`seeded`). Never reports a failure of its own.
void runIfNeeded(LibraryStore& store);

} // namespace LegacyMigration
