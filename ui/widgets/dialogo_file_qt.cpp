#include "ui/widgets/dialogo_file_qt.h"

#include <QDate>
#include <QDateTime>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QListView>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTime>
#include <QTreeView>
#include <algorithm>
#include <memory>

#include "core/platform/paths.h"
#include "ui/widgets/aspetto.h"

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

namespace {

// The kinds of the type column that the toolkit's translations leave in
// English ("Folder", "Drive", "Alias"), in the program's language.
class TipiFile : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override {
        if (LinguaToolkitInglese()) return QFileIconProvider::type(info);
        if (info.isRoot()) return QStringLiteral("Unità");
        if (info.isSymLink()) return QStringLiteral("Collegamento");
        if (info.isDir()) return QStringLiteral("Cartella");
        return QFileIconProvider::type(info);
    }
};

TipiFile& Tipi() {
    static TipiFile tipi;
    return tipi;
}

// Room around a header's text and around a side bar entry (sort arrow,
// margins, icon).
constexpr int kMargineColonna = 28;
constexpr int kMargineLato = 16;

// The dialog wide enough for every column header and every place of the
// side bar to read whole, and the date column for a date and time in the
// program's language.
void Dimensiona(QFileDialog* d) {
    int larghezza = 0;
    if (auto* albero = d->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* h = albero->header();
        const QFontMetrics m(albero->font());
        const QString data = QLocale::system().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58)), QLocale::ShortFormat);
        for (int i = 0; i < h->count(); ++i) {
            int w = std::max(h->sectionSize(i), h->sectionSizeHint(i) + kMargineColonna);
            if (i == 3) w = std::max(w, m.horizontalAdvance(data) + kMargineColonna);
            h->resizeSection(i, w);
            larghezza += w;
        }
        larghezza += albero->verticalScrollBar()->sizeHint().width() + 2 * albero->frameWidth();
    }
    int lato = 0;
    if (auto* barra = d->findChild<QListView*>(QStringLiteral("sidebar"))) {
        lato = barra->sizeHintForColumn(0) + 2 * barra->frameWidth() + kMargineLato;
        barra->setMinimumWidth(lato);
    }
    if (auto* divisore = d->findChild<QSplitter*>(QStringLiteral("splitter")))
        divisore->setSizes({lato, larghezza});
    const int margini = d->layout() != nullptr ? d->layout()->contentsMargins().left() + d->layout()->contentsMargins().right() : 0;
    d->resize(std::max(d->sizeHint().width(), lato + larghezza + margini + 16), std::max(d->sizeHint().height(), 420));
}

// Once a folder's files are listed, the type column as wide as its longest
// type ("Documento di testo semplice"), and the dialog wider by what the
// column grew, as far as the screen allows.
void AllargaTipi(QFileDialog* d) {
    auto* albero = d->findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* modello = d->findChild<QFileSystemModel*>();
    if (albero == nullptr || modello == nullptr) return;
    QObject::connect(modello, &QFileSystemModel::directoryLoaded, d, [d, albero] {
        QHeaderView* h = albero->header();
        constexpr int kTipo = 2;
        if (h->count() <= kTipo || h->isSectionHidden(kTipo)) return;
        const int prima = h->sectionSize(kTipo);
        const int dopo = std::max(prima, static_cast<const QAbstractItemView*>(albero)->sizeHintForColumn(kTipo) + kMargineColonna / 2);
        if (dopo == prima) return;
        h->resizeSection(kTipo, dopo);
        int larghezza = d->width() + dopo - prima;
        if (const QScreen* schermo = d->screen()) larghezza = std::min(larghezza, schermo->availableGeometry().width());
        if (larghezza > d->width()) d->resize(larghezza, d->height());
    });
}

}  // namespace

QFileDialog* DialogoFileQt::CreaFinestra(const RichiestaFile& r, QWidget* genitore) {
    // What the dialog remembers goes into the program's settings folder.
    ImpostazioniToolkitNellaCartella();
    auto* d = new QFileDialog(genitore, QString::fromStdString(r.titolo));
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->setOption(QFileDialog::DontUseNativeDialog, true);
    d->setIconProvider(&Tipi());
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
    Dimensiona(d);
    AllargaTipi(d);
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
