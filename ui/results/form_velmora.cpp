#include "ui/results/form_velmora.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "present/window/cartella_csv.h"
#include "present/window/stato_finestra.h"
#include "report/results_text/esporta_csv.h"
#include "ui/widgets/tastiera.h"

namespace vantora::ui {
namespace {

// Twips of the form's layout at 15 twips per pixel.
constexpr int Px(int twip) { return twip / 15; }

// The drive list: a list to choose from, never typed into. A path too long
// for the box shows its end, the folder's own name.
class ListaUnita : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionComboBox o;
        initStyleOption(&o);
        p.drawComplexControl(QStyle::CC_ComboBox, o);
        const QRect campo = style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, this);
        o.currentText = fontMetrics().elidedText(o.currentText, Qt::ElideLeft, std::max(0, campo.width() - 4));
        p.drawControl(QStyle::CE_ComboBoxLabel, o);
    }
};

}  // namespace

FormVelmora::FormVelmora(QWidget* genitore)
    : QDialog(genitore, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("FormVelmora"));
    setWindowTitle(QStringLiteral("Percorso salvataggio Velmora"));
    setModal(true);
    setFixedSize(Px(4875), Px(3540));

    modello_ = new QFileSystemModel(this);
    modello_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modello_->setRootPath(QString());
    dir1_ = new QTreeView(this);
    dir1_->setObjectName(QStringLiteral("Dir1"));
    dir1_->setModel(modello_);
    for (int c = 1; c < modello_->columnCount(); ++c) dir1_->hideColumn(c);
    dir1_->setHeaderHidden(true);
    dir1_->setGeometry(Px(60), Px(60), Px(4755), Px(2565));

    drive1_ = new ListaUnita(this);
    drive1_->setObjectName(QStringLiteral("Drive1"));
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid()) continue;
        const QString nome = v.name().isEmpty() ? v.rootPath() : v.rootPath() + QStringLiteral(" [") + v.name() + ']';
        volumi_.push_back({nome.toStdString(), v.rootPath().toStdString()});
    }
    drive1_->setGeometry(Px(60), Px(2700), Px(4755), Px(315));

    command1_ = new QPushButton(QStringLiteral("Ok"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(Px(2580), Px(3120), Px(975), Px(315));
    command2_ = new QPushButton(QStringLiteral("Annulla"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setGeometry(Px(3720), Px(3120), Px(975), Px(315));

    connect(dir1_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { Dir1Change(); });
    connect(modello_, &QFileSystemModel::directoryLoaded, this, [this](const QString& cartella) {
        if (!sceltaUtente_ && cartellaMostrata_.startsWith(cartella)) SelezionaMostrata();
    });
    // The model sorts a folder's rows after listing them: the folder is
    // brought back into sight.
    connect(modello_, &QFileSystemModel::layoutChanged, this, [this] {
        if (!sceltaUtente_ && isVisible()) dir1_->scrollTo(dir1_->currentIndex(), QAbstractItemView::PositionAtCenter);
    });
    connect(drive1_, &QComboBox::currentIndexChanged, this, [this] { Drive1Change(); });
    connect(command1_, &QPushButton::clicked, this, [this] { Command1Click(); });
    connect(command2_, &QPushButton::clicked, this, [this] { Command2Click(); });
    widgets::UsaTastiera(this, command1_, command2_);
    FormLoad();
}

void FormVelmora::Mostra(QWidget* genitore) {
    FormVelmora f(genitore);
    f.exec();
}

// The box names the folder shown, with the folders above it and the other
// volumes to go to.
void FormVelmora::NominaCartella(const QString& cartella) {
    const QSignalBlocker blocco(drive1_);
    drive1_->clear();
    const ElencoCartelle elenco = VociCartellaCsv(cartella.toStdString(), volumi_);
    for (const VoceCartella& v : elenco.voci)
        drive1_->addItem(QString::fromStdString(v.testo), QString::fromStdString(v.percorso));
    drive1_->setCurrentIndex(elenco.corrente);
    // A long path reads whole in the tooltip.
    drive1_->setToolTip(drive1_->currentText());
}

void FormVelmora::MostraCartella(const QString& cartella) {
    cartellaMostrata_ = cartella;
    const QString radice = QStorageInfo(cartella).rootPath();
    dir1_->setRootIndex(modello_->index(radice.isEmpty() ? QStringLiteral("/") : radice));
    NominaCartella(cartella);
    SelezionaMostrata();
}

// The folder shown selected, its parents open and in sight; again as the
// model lists them (it reads folders in the background and sorts them
// afterwards), until the user moves in the tree.
void FormVelmora::SelezionaMostrata() {
    const QSignalBlocker blocco(dir1_->selectionModel());
    QList<QModelIndex> catena;
    for (QModelIndex i = modello_->index(cartellaMostrata_); i.isValid(); i = i.parent()) catena.prepend(i);
    for (const QModelIndex& i : catena) dir1_->expand(i);
    const QModelIndex indice = modello_->index(cartellaMostrata_);
    dir1_->setCurrentIndex(indice);
    dir1_->scrollTo(indice, QAbstractItemView::PositionAtCenter);
}

void FormVelmora::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // The tree has its size now: the folder is brought into sight once the
    // pending layout of the expanded folders is done.
    QTimer::singleShot(0, this, [this] {
        if (!sceltaUtente_) SelezionaMostrata();
    });
}

void FormVelmora::FormLoad() {
    attivo_ = false;
    // A proposed folder that does not exist: its nearest existing parent,
    // so that Ok writes where the dialog shows.
    std::string iniziale = CartellaEsistente(StatoFinestra().CartellaEsportaCSV);
    if (iniziale.empty()) iniziale = QDir::homePath().toStdString();
    StatoFinestra().CartellaEsportaCSV = iniziale;
    const QString cartella = QDir::cleanPath(QString::fromStdString(PercorsoDiSistema(iniziale)));
    MostraCartella(cartella);
    attivo_ = true;
}

void FormVelmora::Dir1Change() {
    if (!attivo_) return;
    const QString percorso = modello_->filePath(dir1_->currentIndex());
    if (percorso.isEmpty()) return;
    cartellaMostrata_ = percorso;
    sceltaUtente_ = true;
    NominaCartella(percorso);
    StatoFinestra().CartellaEsportaCSV = QDir::toNativeSeparators(percorso).toStdString();
}

void FormVelmora::Drive1Change() {
    if (!attivo_) return;
    const QString radice = drive1_->currentData().toString();
    const QDir d(radice);
    if (radice.isEmpty() || !d.exists() || !d.isReadable()) {
        MostraMessaggio("Errore di unità", TitoloAvviso(), Icona::Avviso);
        // The box names the folder shown again; the folder stays the one
        // chosen, as the tree shows it.
        NominaCartella(cartellaMostrata_);
        return;
    }
    attivo_ = false;
    sceltaUtente_ = false;
    MostraCartella(radice);
    attivo_ = true;
    StatoFinestra().CartellaEsportaCSV = QDir::toNativeSeparators(radice).toStdString();
}

void FormVelmora::Command1Click() {
    Mod.AnnullaOperazione = 0;
    done(QDialog::Accepted);
}

void FormVelmora::Command2Click() { reject(); }

void FormVelmora::reject() {
    Mod.AnnullaOperazione = -1;
    QDialog::reject();
}

}  // namespace vantora::ui
