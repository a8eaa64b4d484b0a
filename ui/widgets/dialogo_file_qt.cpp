#include "ui/widgets/dialogo_file_qt.h"

#include <QFileDialog>
#include <QFileInfo>
#include <memory>

#include "core/platform/paths.h"

namespace vantora::widgets {

QStringList FiltriQt(const std::string& filtro) {
    QStringList parti = QString::fromStdString(filtro).split(QLatin1Char('|'));
    QStringList filtri;
    for (qsizetype i = 0; i + 1 < parti.size(); i += 2) {
        const QString descrizione = parti[i].trimmed();
        QString modelli = parti[i + 1].trimmed();
        modelli.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (descrizione.endsWith(QLatin1Char('(') + modelli + QLatin1Char(')')))
            filtri << descrizione;
        else
            filtri << descrizione + QStringLiteral(" (") + modelli + QLatin1Char(')');
    }
    if (parti.size() % 2 == 1 && !parti.back().trimmed().isEmpty()) filtri << parti.back().trimmed();
    return filtri;
}

QFileDialog* DialogoFileQt::CreaFinestra(const RichiestaFile& r, QWidget* genitore) {
    auto* d = new QFileDialog(genitore, QString::fromStdString(r.titolo));
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->setOption(QFileDialog::DontUseNativeDialog, true);
    d->setAcceptMode(r.salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d->setFileMode(r.salva ? QFileDialog::AnyFile : (r.fileDeveEsistere ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    if (r.salva && !r.chiediSovrascrittura) d->setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filtri = FiltriQt(r.filtro);
    if (!filtri.isEmpty()) d->setNameFilters(filtri);
    if (!r.estensionePredefinita.empty()) d->setDefaultSuffix(QString::fromStdString(r.estensionePredefinita));
    if (!r.cartellaIniziale.empty()) d->setDirectory(QString::fromStdString(PercorsoDiSistema(r.cartellaIniziale)));
    if (!r.nomeFile.empty()) {
        // A proposed full path opens in its own folder.
        const std::string nome = PercorsoDiSistema(r.nomeFile);
        const QFileInfo info(QString::fromStdString(nome));
        if (UltimoSeparatore(r.nomeFile) != std::string::npos) d->setDirectory(info.absolutePath());
        d->selectFile(info.fileName());
    }
    return d;
}

std::optional<std::string> DialogoFileQt::Scegli(const RichiestaFile& richiesta) {
    std::unique_ptr<QFileDialog> d(CreaFinestra(richiesta, genitore_));
    if (d->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList scelti = d->selectedFiles();
    if (scelti.isEmpty()) return std::nullopt;
    return scelti.front().toStdString();
}

}  // namespace vantora::widgets
