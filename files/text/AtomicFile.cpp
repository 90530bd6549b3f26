/*
 * Writes a file's whole content through QSaveFile, returning the error text of the failing step,
 * or an empty text on success.
 */
#include "files/text/AtomicFile.h"

#include <QByteArray>
#include <QSaveFile>

namespace fermisim {

QString WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString cause = file.errorString();
        // Cancelling discards the temporary, so a short write never replaces the file.
        file.cancelWriting();
        return cause;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace fermisim
