#pragma once

#include <QByteArray>
#include <QString>

class QThreadPool;

// Keeping the text of locked sheets out of the process's memory once the library locks.
//
// `wipe` clears a buffer the program owns before it lets it go: the bytes are overwritten
// when this is the buffer's last owner; a buffer still shared is only let go, and its last
// owner wipes it (every owner of a locked sheet's text does). Qt's own buffers (a document's
// text, its undo history, its layout) are freed inside Qt, out of reach: `wipeFreedMemory`
// has the C library overwrite every block it takes back from then on, for the rest of the
// process. The store turns it on once the library has a password, so that a writer who never
// locks anything pays nothing for it.
namespace SecureMemory {

void wipe(QString& text);
void wipe(QByteArray& bytes);

void wipeFreedMemory();
bool wipesFreedMemory();
// The C library keeps a few small freed blocks of each size per thread for reuse, and fills
// those with nothing: this takes every such block of the calling thread, clears it, and gives
// it back. Run where the text was let go (the lock on the main thread, each pool's threads).
void clearThreadCache();
// The same on every thread of the pool, as far as it has threads free within a moment.
void clearThreadCaches(QThreadPool& pool);

} // namespace SecureMemory
