#include "ui/planview/esporta_qt.h"

#include <QBuffer>
#include <QFileDialog>
#include <QImageWriter>

#include "core/platform/paths.h"

namespace vantora::pianta {

Esito CodificaQt(const QImage& immagine, bool jpeg, int qualita, std::string& byte) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter w(&buffer, jpeg ? QByteArrayLiteral("jpeg") : QByteArrayLiteral("bmp"));
    if (jpeg) w.setQuality(qualita);
    if (immagine.isNull() || !w.write(immagine)) {
        const QString motivo = immagine.isNull() ? QStringLiteral("immagine vuota") : w.errorString();
        return Esito::Errore(motivo.toStdString());
    }
    byte.assign(buffer.data().constData(), static_cast<std::size_t>(buffer.data().size()));
    return Esito::Ok();
}

Esito SalvaImmagineJpg(const QImage& immagine, const std::string& percorso, int qualita) {
    std::string byte;
    Esito e = CodificaQt(immagine, true, qualita, byte);
    if (e) e = SostituisciFile(percorso, byte);
    if (!e) return Esito::Errore("Impossibile salvare l'immagine. " + e.messaggio);
    return e;
}

bool JpegDisponibile() { return QImageWriter::supportedImageFormats().contains("jpeg"); }

DialogoSalvataggio DialogoSalvataggioQt(QWidget* genitore) {
    return [genitore](const RichiestaSalvataggio& r) {
        static QString cartella;
        QFileDialog d(genitore);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setFileMode(QFileDialog::AnyFile);
        const QString filtro = QString::fromStdString(r.filtro.substr(0, r.filtro.find('|')));
        d.setNameFilter(filtro);
        d.setDefaultSuffix(QString::fromStdString(r.estensione));
        if (!cartella.isEmpty()) d.setDirectory(cartella);
        d.selectFile(QString::fromStdString(r.nome));
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::string();
        cartella = d.directory().absolutePath();
        return d.selectedFiles().first().toStdString();
    };
}

}  // namespace vantora::pianta
