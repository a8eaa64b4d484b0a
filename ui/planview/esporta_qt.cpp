/*
 * Turns a plan image into BMP or JPEG bytes in memory and, for JPEG, puts them in a file. Encoding
 * finishes before the target is touched, so an image that cannot be encoded leaves the file at
 * that path as it was.
 */
#include "ui/planview/esporta_qt.h"

#include <QBuffer>
#include <QImageWriter>

#include "core/model.h"
#include "core/platform/paths.h"

namespace vantora::pianta {

Esito CodificaQt(const QImage& immagine, bool jpeg, int qualita, std::string& byte) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter w(&buffer, jpeg ? QByteArrayLiteral("jpeg") : QByteArrayLiteral("bmp"));
    if (jpeg) w.setQuality(qualita);
    // A null image never reaches the writer, so its reason is worded here instead of taken from
    // errorString().
    if (immagine.isNull() || !w.write(immagine)) {
        const QString motivo = immagine.isNull() ? QString::fromUtf8(Mod.LinguaInglese != 0 ? "empty picture" : "immagine vuota") : w.errorString();
        return Esito::Errore(motivo.toStdString());
    }
    byte.assign(buffer.data().constData(), static_cast<std::size_t>(buffer.data().size()));
    return Esito::Ok();
}

Esito SalvaImmagineJpg(const QImage& immagine, const std::string& percorso, int qualita) {
    std::string byte;
    Esito e = CodificaQt(immagine, true, qualita, byte);
    // Runs only when encoding succeeded; after it, e holds the failure of whichever step went
    // wrong.
    if (e) e = SostituisciFile(percorso, byte);
    if (!e) {
        const bool inglese = Mod.LinguaInglese != 0;
        const std::string testa = inglese ? "The picture could not be saved." : "Impossibile salvare l'immagine.";
        // A failed write names the file already.
        if (e.messaggio.find(percorso) != std::string::npos) return Esito::Errore(testa + " " + e.messaggio);
        return Esito::Errore(testa + " " + percorso + ": " + e.messaggio);
    }
    return e;
}

bool JpegDisponibile() { return QImageWriter::supportedImageFormats().contains("jpeg"); }

}  // namespace vantora::pianta
