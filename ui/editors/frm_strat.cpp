/*
 * Runs the dialog in which a job's soil layers are edited: the list of stratigraphies, the drawn
 * column of the current one, the archive tree and the database tree. Widget signals and hooks lead
 * to handlers, mostly through Protetto, which change the shared Mod and EditorStrat() state and
 * then redraw from it. Combo1_Click is the hub: it makes a row current and refreshes tree, column
 * and soil panel. Commands commit the text still in the thickness and groundwater boxes first, and
 * chiusa_ keeps handlers from writing once closing has settled the job.
 */
#include "ui/editors/frm_strat.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QToolButton>
#include <QToolTip>
#include <exception>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/store.h"
#include "core/stored_forms.h"
#include "exchange/soils_merge.h"
#include "present/editors/caselle_stratigrafia.h"
#include "present/settings/casella_lasciata.h"
#include "soils/soil_editing.h"
#include "soils/soil_panel.h"
#include "ui/widgets/icone.h"
#include "ui/editors/pannello_terreno_qt.h"
#include "ui/editors/terreni_editor.h"
#include "ui/editors/vantora_form5.h"
#include "ui/widgets/albero_terreni.h"
#include "ui/widgets/casella_numerica.h"
#include "ui/widgets/riquadro_retino.h"
#include "ui/widgets/suggerimento_tagliato.h"
#include "ui/widgets/testo_intero.h"
#include "ui/widgets/tastiera.h"

namespace vantora::ui {

using widgets::CasellaNumerica;
using widgets::IconaRibbon;
using widgets::MostraTestiInteri;
using widgets::SuggerimentoSeTagliato;

namespace {

// Also a test value: an archive or database with this name in Mod is treated as none loaded.
constexpr const char* kAnonimo = "Anonimo";

// Read at each call, so messages follow a change of language at once, while captions change only
// when ApplicaLingua runs.
bool Inglese() { return Mod.LinguaInglese != 0; }
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// The picture buttons' small drawings.
enum class Disegno { Nuovo, Apri, Salva, Importa, Piu, Meno, Sopra, Sotto, Copia, Pulisci, Sincronizza };

// Two pictures come from the ribbon's icons; the others are drawn on a transparent 32 by 32
// pixmap, which the buttons show at 22 by 22.
QIcon IconaEditor(Disegno d) {
    if (d == Disegno::Apri) return IconaRibbon("apri");
    if (d == Disegno::Salva) return IconaRibbon("save");
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen penna(QColor(40, 40, 40), 2);
    p.setPen(penna);
    const auto foglio = [&](int x, int y) {
        p.setBrush(Qt::white);
        p.drawRect(x, y, 16, 22);
    };
    // Round ends kept two pixels inside the picture: a square end of a wide
    // pen would reach past its edge and be cut off there.
    const auto piu = [&](QColor c) {
        p.setPen(QPen(c, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(22, 15, 22, 29);
        p.drawLine(15, 22, 29, 22);
    };
    switch (d) {
        case Disegno::Nuovo:
            foglio(6, 4);
            piu(QColor(0, 140, 0));
            break;
        case Disegno::Importa:
            p.setBrush(QColor(200, 170, 90));
            p.drawEllipse(4, 4, 20, 8);
            p.drawRect(4, 8, 20, 16);
            p.drawEllipse(4, 20, 20, 8);
            p.setPen(QPen(QColor(0, 90, 200), 3, Qt::SolidLine, Qt::RoundCap));
            // The arrow's shaft comes first, then two short strokes that meet at its tip, (26,
            // 21).
            p.drawLine(26, 4, 26, 20);
            p.drawLine(23, 15, 26, 21);
            p.drawLine(29, 15, 26, 21);
            break;
        case Disegno::Piu:
            p.setBrush(QColor(170, 120, 70));
            p.drawRect(4, 4, 18, 8);
            p.setBrush(QColor(230, 210, 120));
            p.drawRect(4, 12, 18, 10);
            piu(QColor(0, 140, 0));
            break;
        case Disegno::Meno:
            p.setBrush(QColor(170, 120, 70));
            p.drawRect(4, 4, 18, 8);
            p.setBrush(QColor(230, 210, 120));
            p.drawRect(4, 12, 18, 10);
            p.setPen(QPen(QColor(200, 0, 0), 4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(16, 17, 28, 29);
            p.drawLine(28, 17, 16, 29);
            break;
        case Disegno::Sopra:
        case Disegno::Sotto: {
            p.setBrush(QColor(230, 210, 120));
            p.drawRect(4, 10, 24, 12);
            p.setPen(QPen(QColor(0, 90, 200), 3, Qt::SolidLine, Qt::RoundCap));
            // The two arrows mirror each other about y = 16, so each pair of heights adds up to
            // 32: tip 3 and 29, shaft end 9 and 23, wings 7 and 25.
            const int y = d == Disegno::Sopra ? 3 : 29, punta = d == Disegno::Sopra ? 3 : 29;
            const int base = d == Disegno::Sopra ? 9 : 23;
            p.drawLine(16, base, 16, y);
            p.drawLine(11, d == Disegno::Sopra ? 7 : 25, 16, punta);
            p.drawLine(21, d == Disegno::Sopra ? 7 : 25, 16, punta);
            break;
        }
        case Disegno::Copia:
            foglio(4, 2);
            foglio(12, 8);
            break;
        case Disegno::Pulisci:
            p.setBrush(QColor(160, 160, 160));
            p.drawRect(8, 10, 16, 20);
            p.drawLine(6, 8, 26, 8);
            p.drawLine(13, 4, 19, 4);
            p.drawLine(13, 14, 13, 26);
            p.drawLine(19, 14, 19, 26);
            break;
        case Disegno::Sincronizza:
            p.setPen(QPen(QColor(0, 120, 60), 3));
            // Qt counts arc angles in sixteenths of a degree. The arcs cover 30 to 180 and 210 to
            // 360 degrees, leaving two gaps of 30 degrees for the arrow strokes below.
            p.drawArc(5, 5, 22, 22, 30 * 16, 150 * 16);
            p.drawArc(5, 5, 22, 22, 210 * 16, 150 * 16);
            p.drawLine(5, 12, 7, 18);
            p.drawLine(27, 20, 25, 14);
            break;
        default:
            break;
    }
    // Painting ends before the icon takes the pixmap, so the icon gets the finished picture.
    p.end();
    QIcon icona;
    icona.addPixmap(pm);
    return icona;
}

// The parent widget owns the button. At 30 pixels wide, buttons placed 32 apart leave a gap of 2
// between them.
QToolButton* Pulsante(QWidget* genitore, Disegno d, int x, int y) {
    auto* b = new QToolButton(genitore);
    b->setIcon(IconaEditor(d));
    b->setIconSize(QSize(22, 22));
    b->setGeometry(x, y, 30, 30);
    b->setAutoRaise(false);
    return b;
}

QLabel* Etichetta(QWidget* genitore, const QString& testo, const QRect& r) {
    auto* l = new QLabel(testo, genitore);
    // Plain text keeps Qt from reading markup in a caption.
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(r);
    return l;
}

}  // namespace

// --- The stratigraphy list ------------------------------------------------------------

ComboStratigrafie::ComboStratigrafie(QWidget* genitore) : QComboBox(genitore) {
    setEditable(true);
    // Typed text is a new name for the current stratigraphy, taken by Convalida; without NoInsert,
    // Enter would add it as a further row.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
}

// Commits the typed name before the list opens, so the rows show it already renamed.
void ComboStratigrafie::showPopup() {
    if (Convalida) Convalida();
    QComboBox::showPopup();
}

// The base class goes first; Convalida then brings the row, the edit text and the current
// stratigraphy back into step.
void ComboStratigrafie::focusInEvent(QFocusEvent* e) {
    QComboBox::focusInEvent(e);
    if (Convalida) Convalida();
}

void ComboStratigrafie::keyPressEvent(QKeyEvent* e) {
    // The name is committed before the base class handles Enter, so that it finds the row already
    // renamed.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && Convalida) Convalida();
    QComboBox::keyPressEvent(e);
}

// --- Building the window ---------------------------------------------------------------

FrmStrat::FrmStrat(QWidget* genitore) : QDialog(genitore) {
    setObjectName(QStringLiteral("Frm_Strat"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kLarghezzaFrmStrat, kAltezzaFrmStrat);
    // A hook that can be replaced. popup() returns at once, so a handler that opens a menu runs to
    // its end before an entry is chosen.
    ApriMenu = [](QMenu* m, QPoint p) { m->popup(p); };
    // Must come before the calls below: ApplicaLingua writes on the widgets made here, and
    // findChildren sees only children that exist.
    Costruisci();
    ApplicaLingua();
    MostraTestiInteri(this);
    // No default button: Enter in a box is the box's own (keyPressEvent).
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    // Nothing to confirm: Enter presses the button that has the focus,
    // Escape closes the editor as its close box does.
    widgets::UsaTastiera(this, nullptr);
}

FrmStrat::~FrmStrat() {
    // The trees' and pictures' handlers point at this window and at the soil
    // parts: none may run while the children go.
    for (widgets::AlberoTerreni* a : {treeView1_, treeView2_}) {
        a->Premuto = a->Mosso = a->Rilasciato = nullptr;
        a->TastoPremuto = nullptr;
        a->FocusPerso = nullptr;
        a->Accetta = nullptr;
        a->Rilascio = nullptr;
        // Drops the signal connections to this window, such as the one on itemCollapsed; the lines
        // above clear only the function hooks.
        a->disconnect(this);
    }
    picture1_->Premuto = picture1_->Mosso = picture1_->Rilasciato = nullptr;
    picture1_->Accetta = nullptr;
    picture1_->Rilascio = nullptr;
    combo1_->Convalida = nullptr;
    // Deleted here, while the window it was given as host is still whole; the other children go
    // later, in the base class destructor.
    delete terreni_;
    terreni_ = nullptr;
}

void FrmStrat::Costruisci() {
    // Top row: archive buttons, stratigraphy buttons, list, exit.
    const std::array<Disegno, 4> archivio{Disegno::Nuovo, Disegno::Apri, Disegno::Salva, Disegno::Importa};
    // The loop index is captured by value and becomes the argument of Command2_Click, so the order
    // of the array decides what each button does: 0 new, 1 open, 2 save, 3 import.
    for (int i = 0; i < 4; ++i) {
        command2_[static_cast<std::size_t>(i)] = Pulsante(this, archivio[static_cast<std::size_t>(i)], 4 + 32 * i, 4);
        connect(command2_[static_cast<std::size_t>(i)], &QToolButton::clicked, this,
                [this, i] { Protetto("Error Command2 - ", [&] { Command2_Click(i); }); });
    }
    command5_[0] = Pulsante(this, Disegno::Piu, 140, 4);
    command5_[1] = Pulsante(this, Disegno::Meno, 172, 4);
    for (int i = 0; i < 2; ++i)
        connect(command5_[static_cast<std::size_t>(i)], &QToolButton::clicked, this,
                [this, i] { Protetto("Error Command5 - ", [&] { Command5_Click(i); }); });
    combo1_ = new ComboStratigrafie(this);
    combo1_->setGeometry(210, 7, 280, 24);
    combo1_->lineEdit()->setMaxLength(200);
    combo1_->Convalida = [this] { Protetto("Error Combo1 - ", [&] { Combo1_Validate(); }); };
    // Qt emits activated only for a choice made by the user. Code that changes the row has to call
    // Combo1_Click itself.
    connect(combo1_, &QComboBox::activated, this, [this](int) { Protetto("Error Combo1 - ", [&] { Combo1_Click(); }); });
    commandExit_ = new QPushButton(this);
    commandExit_->setGeometry(500, 5, 90, 28);
    // Goes without Protetto, since closeEvent guards the commits and the closing step itself.
    connect(commandExit_, &QPushButton::clicked, this, [this] { CommandExit_Click(); });

    // The column and the layer controls under it.
    picture1_ = new widgets::RiquadroRetino(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setGeometry(4, 64, 356, 552);
    picture1_->Premuto = [this](int b, int s, Single x, Single y) {
        Protetto("Error Picture1 - ", [&] { Picture1_MouseDown(b, s, x, y); });
    };
    picture1_->Mosso = [this](int b, int s, Single x, Single y) {
        Protetto("Error Picture1 - ", [&] { Picture1_MouseMove(b, s, x, y); });
    };
    // Only a drag that starts in the archive tree is taken; other data, or a drag from the
    // database tree, is refused while still over the column.
    picture1_->Accetta = [](const QMimeData* m) {
        const auto t = widgets::LeggiTrascinamento(m);
        return t && t->sorgente == QLatin1String(widgets::kAlberoArchivio);
    };
    picture1_->Rilascio = [this](const QMimeData* m, Single x, Single y) {
        const auto t = widgets::LeggiTrascinamento(m);
        if (t) Protetto("Error Picture1 - ", [&] { Picture1_DragDrop(t->sorgente, x, y); });
    };
    // More than a display: its text is where the window keeps the selected layer.
    // StratoSelezionato reads the layer back from it, so a handler that changes the selection must
    // write it before the column is redrawn.
    label1_ = new QLineEdit(this);
    // The row under the column stands between the column's foot (616) and
    // the status bar (kAltezzaFrmStrat - 20), neither covering it.
    label1_->setGeometry(4, 619, 82, 22);
    label1_->setReadOnly(true);
    label1_->setEnabled(false);
    label3_ = Etichetta(this, {}, QRect(90, 619, 102, 22));
    text1_ = new CasellaNumerica(this);
    text1_->setGeometry(194, 619, 62, 22);
    text1_->ImpostaInvio(CasellaNumerica::Invio::Conferma);
    // 13 is the code of the Enter key, the only one Text1_KeyPress acts on; other callers pass it
    // to commit the box without a key press.
    connect(text1_, &CasellaNumerica::Confermata, this,
            [this] { Protetto("Error Text1 - ", [&] { Text1_KeyPress(13); }); });
    connect(text1_, &CasellaNumerica::Lasciata, this, [this] { Protetto("Error Text1 - ", [&] { Text1_LostFocus(); }); });
    const std::array<Disegno, 3> strati{Disegno::Sopra, Disegno::Sotto, Disegno::Meno};
    for (int i = 0; i < 3; ++i) {
        command4_[static_cast<std::size_t>(i)] = Pulsante(this, strati[static_cast<std::size_t>(i)], 262 + 32 * i, 617);
        // From y = 617 down to the upper edge of the status bar, which is 20 high.
        command4_[static_cast<std::size_t>(i)]->setFixedHeight(kAltezzaFrmStrat - 20 - 617);
        connect(command4_[static_cast<std::size_t>(i)], &QToolButton::clicked, this,
                [this, i] { Protetto("Error Command4 - ", [&] { Command4_Click(i); }); });
    }

    // Middle: the archive tree with its buttons, the database tree, its list.
    treeView1_ = new widgets::AlberoTerreni(QString::fromLatin1(widgets::kAlberoArchivio), this);
    treeView1_->setGeometry(366, 64, 206, 236);
    treeView1_->Premuto = [this](int b, int s, Single x, Single y) {
        Protetto("Error TreeView1 - ", [&] { TreeView1_MouseDown(b, s, x, y); });
    };
    treeView1_->Rilasciato = [this](int b, int s, Single x, Single y) {
        Protetto("Error TreeView1 - ", [&] { TreeView1_MouseUp(b, s, x, y); });
    };
    treeView1_->TastoPremuto = [this](int k) { Protetto("Error TreeView1 - ", [&] { TreeView1_KeyPress(k); }); };
    treeView1_->FocusPerso = [this] { TreeView1_LostFocus(); };
    // The root opens again as soon as it is collapsed, so the soils under it stay in view.
    connect(treeView1_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* n) {
        if (n == treeView1_->Radice()) n->setExpanded(true);
    });
    const std::array<Disegno, 4> terreni{Disegno::Piu, Disegno::Copia, Disegno::Pulisci, Disegno::Sincronizza};
    for (int i = 0; i < 4; ++i) {
        command3_[static_cast<std::size_t>(i)] = Pulsante(this, terreni[static_cast<std::size_t>(i)], 366 + 32 * i, 304);
        connect(command3_[static_cast<std::size_t>(i)], &QToolButton::clicked, this,
                [this, i] { Protetto("Error Command3 - ", [&] { Command3_Click(i); }); });
    }
    treeView2_ = new widgets::AlberoTerreni(QString::fromLatin1(widgets::kAlberoDatabase), this);
    treeView2_->setGeometry(366, 340, 206, 186);
    list1_ = new QListWidget(this);
    list1_->setGeometry(366, 530, 206, 108);
    SuggerimentoSeTagliato(list1_);

    // The soil panel on the right and the groundwater box under the list:
    // the soil parts of the editor, built once the trees exist.
    terreni_ = new TerreniEditor(*this, this);
    terreni_->Pannello()->setGeometry(576, 38, 291, 600);
    terreni_->Falda()->setGeometry(210, 37, 270, 24);
    // The import command opens the soils database window over the editor.
    ImportaDatabase = [this] {
        VantoraForm5 finestra(this);
        finestra.exec();
    };

    // The status bar's three panels.
    statusBar1_ = new QStatusBar(this);
    statusBar1_->setGeometry(0, kAltezzaFrmStrat - 20, kLarghezzaFrmStrat, 20);
    statusBar1_->setSizeGripEnabled(false);
    const std::array<const char*, 3> suggerimenti{"Stratigrafia corrente", "Database corrente",
                                                  "Archivio stratigrafie corrente"};
    const std::array<int, 3> larghezze{340, 250, 260};
    // Label i is panel i + 1 for MostraPannelloStato. When the bar has room to spare, the first
    // label takes 4 parts of it and the others 3 each.
    for (std::size_t i = 0; i < 3; ++i) {
        pannelli_[i] = new QLabel(QString::fromLatin1(kAnonimo), statusBar1_);
        pannelli_[i]->setTextFormat(Qt::PlainText);
        pannelli_[i]->setToolTip(QString::fromLatin1(suggerimenti[i]));
        pannelli_[i]->setMinimumWidth(larghezze[i]);
        pannelli_[i]->setFrameShape(QFrame::StyledPanel);
        statusBar1_->addWidget(pannelli_[i], i == 0 ? 4 : 3);
    }

    // Pop-up menus, the same captions in both languages.
    menuDisegno_ = new QMenu(this);
    connect(menuDisegno_->addAction(QStringLiteral("Cancella strato")), &QAction::triggered, this,
            [this] { Protetto("Error cancella - ", [&] { cancella_Click(); }); });
    connect(menuDisegno_->addAction(QStringLiteral("Inserisci strato superiore")), &QAction::triggered, this,
            [this] { Protetto("Error Inserisci_sup - ", [&] { Inserisci_sup_Click(); }); });
    connect(menuDisegno_->addAction(QStringLiteral("Inserisci strato inferiore")), &QAction::triggered, this,
            [this] { Protetto("Error Inserisci_inf - ", [&] { Inserisci_inf_Click(); }); });
    menuPurge_ = new QMenu(this);
    connect(menuPurge_->addAction(QStringLiteral("Cancella terreni inutilizzati")), &QAction::triggered, this,
            [this] { Protetto("Error purge - ", [&] { purge_Click(); }); });
}

// Changes texts only, so it can run again: the constructor calls it once, and Form_Load repeats it
// in case the language has changed since. The tips of the soil buttons are the same in both
// languages.
void FrmStrat::ApplicaLingua() {
    const bool en = Inglese();
    setWindowTitle(en ? QStringLiteral("Soils stratigraphy") : QStringLiteral("Stratigrafia terreno"));
    const std::array<const char*, 4> c2it{"Nuovo archivio stratigrafia", "Apri archivio stratigrafia",
                                          "Salva archivio strtigrafia", "Importa database terreni"};
    const std::array<const char*, 4> c2en{"New stratigraphic archive", "Open stratigraphic archive",
                                          "Save stratigraphic archive", "Import soils database"};
    for (std::size_t i = 0; i < 4; ++i) command2_[i]->setToolTip(QString::fromUtf8(en ? c2en[i] : c2it[i]));
    command5_[0]->setToolTip(en ? QStringLiteral("New stratigraphy") : QStringLiteral("Nuova stratigrafia"));
    command5_[1]->setToolTip(en ? QStringLiteral("Delete stratigraphy") : QStringLiteral("Cancella stratigrafia"));
    const std::array<const char*, 3> c4it{"Inserisci un nuovo strato superiore", "Inserisci un nuovo strato inferiore",
                                          "Cancella strato"};
    const std::array<const char*, 3> c4en{"Insert a new upper stratum", "Insert a new lower stratum", "Delete stratum"};
    for (std::size_t i = 0; i < 3; ++i) command4_[i]->setToolTip(QString::fromUtf8(en ? c4en[i] : c4it[i]));
    const std::array<const char*, 4> c3{"Inserisci nuovo terreno in archivio", "Copia e inserisci terreno in archivio",
                                        "Rimuovi dall'archivio i terreni inutilizzati",
                                        "Sincronizza terreni in archivio con database"};
    for (std::size_t i = 0; i < 4; ++i) command3_[i]->setToolTip(QString::fromUtf8(c3[i]));
    commandExit_->setText(en ? QStringLiteral("Exit") : QStringLiteral("Esci"));
    label3_->setText(en ? QStringLiteral("Thickness (cm)") : QStringLiteral("Spessore (cm)"));
    Label2()->setText(en ? QStringLiteral("Groundwater level (cm)") : QStringLiteral("Quota falda (cm)"));
    terreni_->Pannello()->ImpostaLingua(en);
}

// --- Guard -----------------------------------------------------------------------------------

void FrmStrat::Protetto(const char* tag, const std::function<void()>& azione) {
    try {
        azione();
    } catch (const std::exception& e) {
        MostraMessaggio(TestoErroreCalcolo(tag, NumeroErroreTrappato(e)), "Vantora", Icona::Avviso, Pulsanti::Ok);
    }
}

// --- Loading ------------------------------------------------------------------------------------

void FrmStrat::Form_Load() {
    // Lets the handlers write again, after an earlier close had stopped them.
    chiusa_ = false;
    inCaricamento_ = true;
    ApplicaLingua();
    AvviaStatoEditor();
    MostraPannelloStato(2, Mod.NomeDatabaseTerreni);
    MostraPannelloStato(3, Mod.NomeArchivioStratigrafie);
    // Without an archive the counts are zeroed, so stale entries are not listed and the code below
    // takes the branch for an empty job.
    if (Mod.NomeArchivioStratigrafie == kAnonimo) {
        Mod.NumStratigrafie = 0;
        Mod.NumTerreniDatabase = 0;
    }
    if (Mod.NumStratigrafie > 0) {
        label1_->setText(Q(EtichettaStrato(1)));
        // Row i of the list stands for Mod.Stratigrafie[i], a match the other handlers rely on.
        // Each row is selected as it is added, so with three stratigraphies StratigrafiaCorrente
        // goes 0, 1, 2 and ends on the last.
        for (Long i = 0; i < Mod.NumStratigrafie; ++i) {
            const Stratigrafia& s = Mod.Stratigrafie[i];
            combo1_->addItem(Q(s.Nome.rifilato()), QVariant::fromValue<qlonglong>(s.Id));
            SelezionaVoce(combo1_->count() - 1);
        }
        combo1_->setEditText(combo1_->itemText(static_cast<int>(Mod.StratigrafiaCorrente)));
    } else {
        BloccaEditor();
        // A named archive with no stratigraphies keeps the add and delete buttons usable, so that
        // a first one can be added.
        if (Mod.NomeArchivioStratigrafie != kAnonimo) {
            command5_[0]->setEnabled(true);
            command5_[1]->setEnabled(true);
        }
    }
    // rfind with start 0 tests only whether the name begins with "==> ".
    if (Mod.NumTerreniDatabase > 0) RiempiAlberoDatabase(Mod.NomeDatabaseTerreni.rfind("==> ", 0) == 0);
    // Cleared after the lists are filled, so that loading does not count as an edit.
    EditorStrat().Modificato = 0;
    EditorStrat().StratoEliminato = 0;
    inCaricamento_ = false;
    // vuoto() is tested first, so element 0 is read only when it exists. NewStratos adds a
    // stratigraphy, which sets Modificato again unless the addition is refused.
    if (Mod.NumStratigrafie == 0 && (Mod.Stratigrafie.vuoto() || Mod.Stratigrafie[0].NumTerreni == 0)) NewStratos();
}

// Empties the archive and the window, then adds a first stratigraphy through the same path as the
// "new" button. It catches its own exceptions, because Form_Load calls it directly.
void FrmStrat::NewStratos() {
    try {
        AzzeraArchivioStratigrafie();
        combo1_->clear();
        combo1_->setEditText({});
        MostraPannelloStato(1, kAnonimo);
        combo1_->setEnabled(false);
        command2_[2]->setEnabled(false);
        for (auto* b : command5_) b->setEnabled(true);
        for (auto* b : command4_) b->setEnabled(true);
        MostraPannelloStato(3, Mod.NomeArchivioStratigrafie);
        // The list is empty by now, so this only clears the tree and returns before any drawing.
        ALBERO_archivi();
        {
            // Signals are blocked so that unticking the box by code is not taken for a choice of
            // the user.
            const QSignalBlocker blocco(Check3());
            Check3()->setChecked(false);
        }
        Check3()->setEnabled(false);
        Label2()->setEnabled(false);
        Text2()->clear();
        Text2()->setEnabled(false);
        label3_->setEnabled(false);
        text1_->clear();
        text1_->setEnabled(false);
        picture1_->setEnabled(true);
        picture1_->Pulisci();
        treeView1_->setEnabled(false);
        AzzeraPannelloTerreno();
        Picture2()->Pulisci();
        // With no database loaded, the prototype is brought in so that the second tree has soils
        // to show; a database already loaded is kept. The name is shown only after the load, since
        // loading may change it.
        if (Mod.NomeDatabaseTerreni == kAnonimo) {
            CaricaPrototipoEditor();
            MostraPannelloStato(2, Mod.NomeDatabaseTerreni);
            RiempiAlberoDatabase(true);
        }
        // Comes last, as it enables again the boxes disabled above, now that a stratigraphy exists
        // for them to edit.
        Command5_Click(0);
    } catch (const std::exception& e) {
        MostraMessaggio(TestoErroreCalcolo("Error Define Ground - ", NumeroErroreTrappato(e)), "Vantora", Icona::Avviso,
                        Pulsanti::Ok);
    }
}

// For a job with no stratigraphies: disables what would edit one. The database tree and the new,
// open and import buttons stay usable as ways out.
void FrmStrat::BloccaEditor() {
    for (QWidget* w : std::initializer_list<QWidget*>{combo1_, Label2(), label3_, text1_, Text2(), Check3(), picture1_,
                                                      treeView1_, command5_[0], command5_[1], command2_[2]})
        w->setEnabled(false);
    for (auto* b : command4_) b->setEnabled(false);
    for (auto* b : command3_) b->setEnabled(false);
    AzzeraPannelloTerreno();
}

// Enables less than BloccaEditor disables. The column and the layer buttons are left to NewStratos
// and AbilitaEditorDopoApertura.
void FrmStrat::SbloccaEditor() {
    for (QWidget* w : std::initializer_list<QWidget*>{combo1_, command2_[2], label3_, text1_, Check3(), treeView1_})
        w->setEnabled(true);
}

// The panel is emptied first, because the second call copies the panel's selection into
// EditorStrat().
void FrmStrat::AzzeraPannelloTerreno() {
    terreni_->SvuotaPannello();
    SincronizzaTerrenoSelezionato();
}

// --- Closing ---------------------------------------------------------------------------------------

bool FrmStrat::Form_Unload() {
    // Starts as false, so an exception while closing, once its message is shown, counts as a
    // refusal and the window stays open.
    bool chiude = false;
    Protetto("Error Form_Unload - ", [&] { chiude = ChiudiEditorStratigrafie(); });
    return chiude;
}

void FrmStrat::CommandExit_Click() {
    // Set only while close() runs, which calls closeEvent before it returns. Reset afterwards so
    // that, when closing is refused, a later use of the close box is not taken for "Esci".
    esci_ = true;
    close();
    esci_ = false;
}

// Opened from the main window (launch modes 0, 3 and 4) the close box and
// Escape leave the job as the window found it; "Esci" keeps the edits. Where
// the editor writes the exchange file (launch modes 1 and 2) both ask what
// closing asks.
//
// Whatever closing leaves in the job is the last thing the window does to
// it: from then on no handler of a box, of the column or of the trees writes
// (the focus leaving a box as the window goes away, a move over the column),
// until the window is loaded again. Text still in the thickness and
// groundwater boxes is committed before a close that keeps the edits, as
// leaving the box would while the window is open.
void FrmStrat::closeEvent(QCloseEvent* e) {
    // Closed already (a close of the hidden window): nothing to put back.
    if (chiusa_) {
        e->accept();
        return;
    }
    if (!esci_ && Mod.ModoInterazione != 1 && Mod.ModoInterazione != 2) {
        chiusa_ = true;
        AnnullaEditorStratigrafie();
        e->accept();
        return;
    }
    // Both commits must come before chiusa_ is set, since the two methods return at once when it
    // is true.
    Protetto("Error Text1 - ", [&] { Text1_KeyPress(13); });
    Protetto("Error Text2 - ", [&] { Text2_KeyPress(13); });
    chiusa_ = true;
    if (Form_Unload()) {
        e->accept();
    } else {
        // Closing was refused: the handlers may write again.
        chiusa_ = false;
        e->ignore();
    }
}

void FrmStrat::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter stops here and does not reach QDialog. Other keys go on to the base class, which
        // turns Escape into reject().
        e->accept();
        // A button with the focus is pressed, as Space presses it.
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && b->isEnabled()) b->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Sends Escape through closeEvent, so it restores or asks just as the close box does. closeEvent
// in turn must not call the QDialog version, which would come back here.
void FrmStrat::reject() { close(); }

// --- Commands -----------------------------------------------------------------------------------------

void FrmStrat::Command2_Click(int indice) {
    // Clicking a tool button does not take the focus from a box, so its pending text would
    // otherwise not be stored before the archive is replaced or saved.
    Text1_KeyPress(13);
    Text2_KeyPress(13);
    switch (indice) {
        case 0:
            NewStratos();
            break;
        case 1:
            EditorStrat().Modificato = 1;
            terreni_->ApriArchivioStratigrafie();
            break;
        case 2:
            terreni_->SalvaArchivioStratigrafie();
            break;
        case 3:
            if (ImportaDatabase) ImportaDatabase();
            // The import window returns no result here: any database loaded in Mod afterwards is
            // shown again, even when it is the one that was there before.
            if (Mod.NomeDatabaseTerreni != kAnonimo) {
                DopoImportazioneDatabase();
                RiempiAlberoDatabase(true);
                MostraPannelloStato(2, Mod.NomeDatabaseTerreni);
            }
            break;
        default:
            break;
    }
}

// The handlers of the soil buttons work on the current stratigraphy's archive, so without a
// stratigraphy they do nothing.
void FrmStrat::Command3_Click(int indice) {
    if (Mod.NumStratigrafie < 1) return;
    switch (indice) {
        case 0:
        case 1: {
            // New and copy differ only in this call and share the rest. A failure with an empty
            // message ends quietly.
            const EsitoTerrenoArchivio e = indice == 0 ? NuovoTerrenoArchivio()
                                                       : CopiaTerrenoArchivio(EditorStrat().TerrenoSelezionato);
            if (!e.fatto) {
                if (!e.messaggio.empty()) MostraMessaggio(e.messaggio, TitoloAvviso(), Icona::Avviso);
                return;
            }
            const Stratigrafia& s = Mod.Stratigrafie[Mod.StratigrafiaCorrente];
            const Terreno& t = Mod.TerreniArchivio(s.Id, e.posizione);
            // Nodes carry the position plus one, because 0 is the root: a soil at position 4 gets
            // 5, and TreeView1_MouseDown takes the one off again.
            QTreeWidgetItem* nodo = treeView1_->AggiungiFiglio(
                {Q(TestoNodoTerreno(t, Mod.OrigineTerreniArchivio(s.Id, e.posizione))),
                 ColoreTavolozza(ColoreArchivio(s.Id, e.posizione)), e.posizione + 1});
            treeView1_->SelezionaRadice();
            if (nodo) {
                treeView1_->scrollToItem(nodo);
                treeView1_->setCurrentItem(nodo);
            }
            // The point (-1, -1) stands for the current node instead of a place on screen. The
            // call loads the new soil into the panel, as a click on it would.
            TreeView1_MouseDown(1, 0, -1, -1);
            // With a soil in the archive, copy, purge and synchronize have something to work on;
            // Combo1_Click leaves them disabled while there is none.
            if (indice == 0)
                for (auto* b : command3_) b->setEnabled(true);
            // The text is selected, so typing replaces it straight away.
            Text4()->setFocus();
            Text4()->selectAll();
            break;
        }
        case 2:
            EditorStrat().Modificato = 1;
            purge_Click();
            break;
        case 3: {
            const Esito e = UnisciTerreniStratigrafie();
            // On failure the trees are left as they are.
            if (!e) {
                MostraMessaggio(e.messaggio, TitoloAvviso(), Icona::Avviso);
                return;
            }
            RiempiAlberoDatabase(true);
            // The panel is emptied by way of the root before the archive tree is rebuilt, so it
            // does not go on showing a soil by its position from before the merge.
            treeView1_->SelezionaRadice();
            TreeView1_MouseDown(1, 0, -1, -1);
            ALBERO_archivi();
            break;
        }
        default:
            break;
    }
}

void FrmStrat::Command4_Click(int indice) {
    if (indice == 0) Inserisci_sup_Click();
    if (indice == 1) Inserisci_inf_Click();
    if (indice == 2) cancella_Click();
}

// Adds (0) or deletes (1) a stratigraphy. The list and Mod.Stratigrafie change together, and
// Combo1_Click runs only once both agree again.
void FrmStrat::Command5_Click(int indice) {
    Text1_KeyPress(13);
    Text2_KeyPress(13);
    if (indice == 0) {
        // Asked before anything changes, so a refusal leaves job and window as they were, apart
        // from the two boxes just committed.
        const std::string rifiuto = RifiutoNuovaStratigrafia();
        if (!rifiuto.empty()) {
            MostraMessaggio(rifiuto, TitoloAvviso(), Icona::Avviso);
            return;
        }
        // Has to stay ahead of the changes that follow, as does the number below, which is read
        // before the new stratigraphy is added; if none comes back, 1 is used.
        PrendiCopiaAnnulla();
        const Long n = NumeroNuovaStratigrafia().value_or(1);
        EditorStrat().Modificato = 1;
        SbloccaEditor();
        label1_->setText(Q(EtichettaStrato(1)));
        // A name still being typed belongs to the old stratigraphy, so it is committed before the
        // new one becomes current.
        Combo1_Validate();
        const std::string nome = NomeNuovaStratigrafia(n);
        AggiungiStratigrafia(nome);
        // Read after AggiungiStratigrafia, when the last id is that of the stratigraphy just
        // added.
        combo1_->addItem(Q(nome), QVariant::fromValue<qlonglong>(Mod.UltimoIdStratigrafia));
        {
            const QSignalBlocker blocco(combo1_);
            combo1_->setCurrentIndex(combo1_->count() - 1);
        }
        combo1_->setEditText(Q(nome));
        Combo1_Click();
    } else if (indice == 1) {
        // The last stratigraphy cannot be deleted; the list needs at least two rows.
        if (combo1_->count() < 2) return;
        const std::string testo = Inglese() ? "Clearing a stratigraphy\nAre you sure you want to do this?"
                                            : "Si sta cancellando una stratigrafia!\n"
                                              "Sei sicuro di voler eseguire tale operazione?";
        if (MostraMessaggio(testo, TitoloAvviso(), Icona::Avviso, Pulsanti::SiNo) != Risposta::Si) return;
        EditorStrat().Modificato = 1;
        const int corrente = combo1_->currentIndex();
        // Returns the index to show next, counted after the removal, so it is applied to the list
        // only once the row is gone.
        const Long p = CancellaElementoMatrice(corrente);
        {
            const QSignalBlocker blocco(combo1_);
            combo1_->removeItem(corrente);
            combo1_->setCurrentIndex(static_cast<int>(p));
        }
        combo1_->setEditText(combo1_->itemText(static_cast<int>(p)));
        Combo1_Click();
    }
}

// --- The stratigraphy list ------------------------------------------------------------------------------

void FrmStrat::SelezionaVoce(int indice) {
    {
        const QSignalBlocker blocco(combo1_);
        combo1_->setCurrentIndex(indice);
    }
    Combo1_Click();
}

bool FrmStrat::StratigrafiaScelta() const { return combo1_->currentIndex() >= 0 && Mod.NumStratigrafie > 0; }

// Makes the selected row the current stratigraphy and refreshes all that depends on it. It runs
// after a choice by the user and after every change of row made by code, so it must stay safe to
// repeat.
void FrmStrat::Combo1_Click() {
    const int indice = combo1_->currentIndex();
    // No row selected, or a row whose stratigraphy is not in the job.
    if (indice < 0 || indice >= Mod.NumStratigrafie) return;
    MostraPannelloStato(1, FormattaZeri(indice + 1, 3) + "/" + FormattaZeri(combo1_->count(), 3) + ") " +
                               S(combo1_->currentText()));
    // Each stratigraphy has its own archive soils, looked up by its id, so a position chosen in
    // the previous one means nothing here.
    EditorStrat().TerrenoSelezionato = -1;
    // Set before the tree is filled, because the drawing that ALBERO_archivi ends with reads it.
    Mod.StratigrafiaCorrente = indice;
    ALBERO_archivi();
    // After a layer has been deleted the label keeps the layer it names, once; the flag is used up
    // here. Otherwise the selection goes back to layer 1.
    if (EditorStrat().StratoEliminato == 1)
        EditorStrat().StratoEliminato = 0;
    else
        label1_->setText(Q(EtichettaStrato(1)));
    const Stratigrafia& s = Mod.Stratigrafie[Mod.StratigrafiaCorrente];
    (void)s;
    terreni_->AllineaFalda();
    // Drawn again although ALBERO_archivi has just done so, since the layer label and the
    // groundwater box may have changed in between.
    DisegnaStratigrafia();
    AzzeraPannelloTerreno();
    command3_[0]->setEnabled(true);
    // The count includes the root, so more than one node means at least one soil.
    const bool terreni = treeView1_->NumeroNodi() > 1;
    for (std::size_t i = 1; i < 4; ++i) command3_[i]->setEnabled(terreni);
}

// Stores the text of the list box as the current stratigraphy's name. As it ends in Combo1_Click,
// it also clears the chosen soil and goes back to layer 1, even when the name is unchanged.
void FrmStrat::Combo1_Validate() {
    if (chiusa_) return;
    const QString testo = combo1_->currentText();
    // An empty name is not stored; the old one stays in the job.
    if (testo.isEmpty()) return;
    // The name goes to the stratigraphy being edited, whatever row the list points at. The test
    // below needs that index to be valid both in the list and in the job.
    const int corrente = static_cast<int>(Mod.StratigrafiaCorrente);
    if (corrente < 0 || corrente >= combo1_->count() || corrente >= Mod.NumStratigrafie) return;
    const QString vecchio = combo1_->itemText(corrente);
    RinominaStratigrafia(corrente, S(vecchio), S(testo));
    // The list shows the name as the stratigraphy keeps it.
    const QString nome = Q(Mod.Stratigrafie[corrente].Nome.rifilato());
    {
        const QSignalBlocker blocco(combo1_);
        combo1_->setItemText(corrente, nome);
        combo1_->setCurrentIndex(corrente);
    }
    combo1_->setEditText(nome);
    Combo1_Click();
}

// --- Groundwater ------------------------------------------------------------------------------------------

void FrmStrat::Text2_KeyPress(int tasto) {
    if (tasto == 13 && !chiusa_) terreni_->ConfermaFalda();
}

// --- The column --------------------------------------------------------------------------------------------

Long FrmStrat::StratoSelezionato() {
    if (Mod.NumStratigrafie < 1 || label1_->text().isEmpty()) return 0;
    const Long k = StratoDaEtichetta(S(label1_->text()), Mod.Stratigrafie[Mod.StratigrafiaCorrente]);
    if (k > 0 && label1_->text() != Q(EtichettaStrato(k))) label1_->setText(Q(EtichettaStrato(k)));
    return k;
}

// Redraws the column from the model and brings the thickness box along with it. It reads the
// selection from the label, so callers that move the selection set the label first.
void FrmStrat::DisegnaStratigrafia() {
    if (Mod.NumStratigrafie < 1 || combo1_->currentIndex() < 0) {
        picture1_->Pulisci();
        return;
    }
    Stratigrafia& s = Mod.Stratigrafie[Mod.StratigrafiaCorrente];
    // The first layer of an empty stratigraphy is dealt with before anything is drawn. A stored
    // level with the box unticked means the groundwater controls lag behind the model, so they are
    // aligned.
    if (!PrimoStratoSeVuota(s) && s.QuotaFalda != -1 && !Check3()->isChecked()) terreni_->AllineaFalda();
    const Long k = StratoSelezionato();
    text1_->setText(Q(TestoSpessore(k)));
    // A level of -1 means no groundwater: the box is emptied and locked, so no old value remains
    // in it.
    if (s.QuotaFalda == -1 && !Check3()->isChecked()) {
        Label2()->setEnabled(false);
        Text2()->clear();
        Text2()->setEnabled(false);
    }
    // Kept in a member because the mouse handlers use it to turn a height into a layer. It must
    // match what is on screen, so any change to the layers has to pass through here.
    geometria_ = CalcolaColonna(s, picture1_->width(), picture1_->height(), S(terreni_->TestoFalda()));
    picture1_->Pulisci();
    // Steps are drawn in the order of the plan, so a later one lies over an earlier one.
    for (const PassoColonna& p : PianoColonna(s, geometria_)) {
        if (p.tipo == PassoColonna::Riquadro)
            picture1_->Riquadro(p.x1, p.y1, p.x2, p.y2, p.bordo, p.stile, p.riempimento);
        else
            picture1_->Scrivi(p.x1, p.y1, p.testo, p.bordo);
    }
}

void FrmStrat::Picture1_MouseDown(int pulsante, int, Single x, Single y) {
    if (Mod.NumStratigrafie < 1) return;
    const Stratigrafia& s = Mod.Stratigrafie[Mod.StratigrafiaCorrente];
    const Long k = StratoAlPunto(geometria_, y);
    // A result beyond the last layer reads entry 0 instead: with 3 layers, 4 becomes 0.
    const Strato& strato = Mod.Strati(s.Id, k <= s.NumStrati ? k : 0);
    picture1_->setToolTip(widgets::SuggerimentoLetterale(
        Q(strato.Terreno.Nome.rifilato() + " (" + strato.Origine.rifilato() + ")")));
    // A press outside the layers leaves the selection as it was.
    if (k != 0) {
        label1_->setText(Q(EtichettaStrato(k)));
        text1_->setText(Q(TestoSpessore(k)));
    }
    // Bit 2 is the right button. The label is already set, so the menu's commands act on the layer
    // under the pointer. The add button being enabled serves as the sign that the editor is not
    // locked.
    if ((pulsante & 2) && command5_[0]->isEnabled())
        ApriMenu(menuDisegno_, picture1_->mapToGlobal(QPoint(static_cast<int>(x), static_cast<int>(y))));
    // Kept so that Picture1_MouseMove can tell a real move from an event at the same point.
    xPressioneColonna_ = x;
    yPressioneColonna_ = y;
}

void FrmStrat::Picture1_MouseMove(int, int, Single x, Single y) {
    if (chiusa_) return;
    // Moving over the column commits both boxes, even while one of them still has the focus.
    Text1_KeyPress(13);
    Text2_KeyPress(13);
    // The tip with the soil's name lasts until the pointer leaves the point of the press.
    if (x != xPressioneColonna_ || y != yPressioneColonna_) picture1_->setToolTip({});
}

// Gives the dragged soil to the layer under the drop. The drag carries only the name of its source
// tree; the soil itself is the one EditorStrat() holds as selected.
void FrmStrat::Picture1_DragDrop(const QString& sorgente, Single, Single y) {
    if (chiusa_ || sorgente != QLatin1String(widgets::kAlberoArchivio) || Mod.NumStratigrafie < 1) return;
    // A soil whose values are marked as wrong in the panel is not given to a layer.
    if (terreni_->Pannello()->Stato().QualcheRossa()) {
        MostraMessaggio(Inglese() ? "Values of the soil incorrectly defined."
                                  : "Valori del terreno non correttamente definiti.",
                        TitoloAvviso(), Icona::Avviso);
        return;
    }
    EditorStrat().Modificato = 1;
    const Long k = StratoAlPunto(geometria_, y);
    // Needs both a layer under the drop and a chosen soil; -1, as with the root node, means none.
    if (k == 0 || EditorStrat().TerrenoSelezionato == -1) return;
    AssegnaTerrenoStrato(k, EditorStrat().TerrenoSelezionato);
    DisegnaStratigrafia();
}

void FrmStrat::Inserisci_inf_Click() {
    if (Mod.NumStratigrafie < 1) return;
    std::string rifiuto;
    // false asks for a layer below the selected one, true, in the method that follows, for one
    // above. Without a result, rifiuto holds the message to show.
    const auto p = InserisciStrato(StratoSelezionato(), false, rifiuto);
    if (!p) {
        MostraMessaggio(rifiuto, TitoloAvviso(), Icona::Avviso);
        return;
    }
    label1_->setText(Q(EtichettaStrato(*p)));
    DisegnaStratigrafia();
}

void FrmStrat::Inserisci_sup_Click() {
    if (Mod.NumStratigrafie < 1) return;
    std::string rifiuto;
    const auto p = InserisciStrato(StratoSelezionato(), true, rifiuto);
    if (!p) {
        MostraMessaggio(rifiuto, TitoloAvviso(), Icona::Avviso);
        return;
    }
    // The new layer becomes the selected one, so its thickness is what the redraw puts in the box.
    label1_->setText(Q(EtichettaStrato(*p)));
    DisegnaStratigrafia();
}

void FrmStrat::cancella_Click() {
    // A stratigraphy keeps at least one layer, so with a single one this returns without asking.
    if (Mod.NumStratigrafie < 1 || Mod.Stratigrafie[Mod.StratigrafiaCorrente].NumStrati <= 1) return;
    const std::string testo = Inglese() ? "Clearing a stratum\nAre you sure you want to do this?"
                                        : "Si sta cancellando uno strato!\nSei sicuro di voler eseguire tale operazione?";
    if (MostraMessaggio(testo, TitoloAvviso(), Icona::Avviso, Pulsanti::SiNo) != Risposta::Si) return;
    // Returns the layer to select once the chosen one is gone; the label takes it before the
    // redraw reads it.
    const Long k = CancellaStrato(StratoSelezionato());
    label1_->setText(Q(EtichettaStrato(k)));
    DisegnaStratigrafia();
}

// Commits the thickness box. It is called from commands, mouse moves and closing as well as from
// the box, so it has to do nothing when closed, with no layer in the label, with the box disabled
// or with no stratigraphy.
void FrmStrat::Text1_KeyPress(int tasto) {
    if (chiusa_ || tasto != 13 || label1_->text().isEmpty() || !text1_->isEnabled() || Mod.NumStratigrafie < 1) return;
    const Long k = StratoSelezionato();
    const CasellaStratigrafia esito = LasciaSpessore(k, S(text1_->text()));
    // The box takes the text handed back, which can differ from what was typed, for instance when
    // the value is refused.
    text1_->setText(Q(esito.testo));
    if (esito.ridisegna) DisegnaStratigrafia();
    // Shown once the box reads the stored thickness: the focus the message
    // takes commits that, which changes nothing.
    MostraRifiuto(esito.rifiuto);
}

void FrmStrat::Text1_LostFocus() { Text1_KeyPress(13); }

// --- The archive tree -----------------------------------------------------------------------------------------

void FrmStrat::ALBERO_archivi() {
    treeView1_->Svuota();
    // The nodes are gone with Svuota, so the pointer is dropped with them and cannot be used by
    // mistake.
    nodoSelezionato_ = nullptr;
    if (combo1_->currentIndex() < 0 || Mod.NumStratigrafie < 1) return;
    std::vector<widgets::NodoTerreno> nodi;
    for (const VoceAlbero& v : VociArchivio()) nodi.push_back({Q(v.testo), v.colore, v.indice});
    // A root caption set in Mod wins over the default one of the current language.
    treeView1_->Riempi(Q(Mod.TestoNodoArchivio.empty() ? std::string(Inglese() ? "SOILS ARCHIVE" : "ARCHIVIO TERRENI")
                                                         : Mod.TestoNodoArchivio),
                       nodi);
    DisegnaStratigrafia();
}

// The soil parts and EditorStrat() each hold the selection; this copies the former into the latter
// so that drag and copy work on the soil the panel shows.
void FrmStrat::SincronizzaTerrenoSelezionato() { EditorStrat().TerrenoSelezionato = terreni_->TerrenoSelezionato(); }

// Makes the pressed node current and shows its soil. Other methods call it with (-1, -1) after
// changing the current node by code.
void FrmStrat::TreeView1_MouseDown(int, int, Single x, Single y) {
    premutoArchivio_ = QPointF(x, y);
    QTreeWidgetItem* nodo = nullptr;
    if (x == -1 && y == -1) {
        nodo = treeView1_->currentItem();
    } else {
        nodo = treeView1_->itemAt(QPoint(static_cast<int>(x), static_cast<int>(y)));
        if (nodo) treeView1_->setCurrentItem(nodo);
    }
    nodoSelezionato_ = nodo;
    // A press on empty space clears the tip but leaves panel and chosen soil as they were.
    if (!nodo) {
        treeView1_->setToolTip({});
        return;
    }
    const Long indice = widgets::AlberoTerreni::IndiceNodo(nodo);
    // Index 0 is the root, which stands for no soil; any other index is the soil's position plus
    // one.
    if (indice == 0) {
        treeView1_->setToolTip(treeView1_->NumeroNodi() > 1 ? QStringLiteral("Tasto destro per opzioni") : QString());
        terreni_->SvuotaPannello();
        EditorStrat().TerrenoSelezionato = -1;
        // The slider at the empty slot's hatch: a solid preview.
        terreni_->Pannello()->Slider1()->setValue(0);
        terreni_->Pannello()->Slider1()->setEnabled(false);
        Picture2()->AnteprimaRetino(0);
    } else {
        treeView1_->setToolTip({});
        terreni_->MostraTerrenoArchivio(indice - 1);
        EditorStrat().TerrenoSelezionato = indice - 1;
    }
}

void FrmStrat::TreeView1_MouseUp(int pulsante, int, Single x, Single y) {
    // Bit 2 is the right button again. With no soil chosen, as after a press on the root, and at
    // least one soil in the tree, the purge menu opens.
    if ((pulsante & 2) && EditorStrat().TerrenoSelezionato == -1 && treeView1_->NumeroNodi() > 1) {
        EditorStrat().Modificato = 1;
        ApriMenu(menuPurge_, treeView1_->viewport()->mapToGlobal(QPoint(static_cast<int>(x), static_cast<int>(y))));
    }
}

// Enter acts like a press on the current node, so the tree can be used from the keyboard.
void FrmStrat::TreeView1_KeyPress(int tasto) {
    if (tasto == 13) TreeView1_MouseDown(1, 0, -1, -1);
}

void FrmStrat::TreeView1_LostFocus() { treeView1_->setToolTip({}); }

void FrmStrat::purge_Click() {
    if (Mod.NumStratigrafie < 1) return;
    treeView1_->setToolTip({});
    PurgaArchivio();
    // A purge can shift the positions of the soils left, so the tree is rebuilt from the model and
    // the selection goes to the root, which also empties the panel.
    ALBERO_archivi();
    treeView1_->SelezionaRadice();
    TreeView1_MouseDown(1, 0, -1, -1);
    // Only the root is left: copy, purge and synchronize have nothing to work on, while "new"
    // stays enabled.
    if (treeView1_->NumeroNodi() <= 1)
        for (std::size_t i = 1; i < 4; ++i) command3_[i]->setEnabled(false);
}

// --- Host of the soil parts ---------------------------------------------------------------------------------

bool FrmStrat::Modificato() const { return EditorStrat().Modificato == 1; }
void FrmStrat::ImpostaModificato(bool modificato) { EditorStrat().Modificato = modificato ? 1 : 0; }

void FrmStrat::MostraPannelloStato(int pannello, const std::string& testo) {
    // Panels are numbered from 1; any other number is ignored.
    if (pannello < 1 || pannello > 3) return;
    pannelli_[static_cast<std::size_t>(pannello - 1)]->setText(Q(testo));
}

void FrmStrat::SvuotaElencoStratigrafie() {
    // Clearing the list changes its current row, and no handler should run on a list that is about
    // to be filled again.
    const QSignalBlocker blocco(combo1_);
    combo1_->clear();
    combo1_->setEditText({});
}

// The stratigraphy must already be in the job: Combo1_Click returns early for a row at or past
// NumStratigrafie, and nothing would be refreshed.
void FrmStrat::AggiungiEScegliStratigrafia(const std::string& nome, Long id) {
    combo1_->addItem(Q(nome), QVariant::fromValue<qlonglong>(id));
    SelezionaVoce(combo1_->count() - 1);
    combo1_->setEditText(Q(nome));
}

// Enables the controls once an archive has been opened, among them those BloccaEditor disables and
// SbloccaEditor leaves alone. The soil buttons are left to AbilitaComandiArchivio. The label goes
// to layer 1 so that the next drawing has a selection.
void FrmStrat::AbilitaEditorDopoApertura() {
    for (QWidget* w : std::initializer_list<QWidget*>{combo1_, command2_[2], command5_[0], command5_[1], label3_, text1_,
                                                      picture1_, treeView1_, treeView2_})
        w->setEnabled(true);
    for (auto* b : command4_) b->setEnabled(true);
    picture1_->Pulisci();
    label1_->setText(Q(EtichettaStrato(1)));
}

void FrmStrat::AbilitaComandiArchivio() {
    for (auto* b : command3_) b->setEnabled(true);
}

widgets::AlberoTerreni* FrmStrat::AlberoArchivio() { return treeView1_; }
widgets::AlberoTerreni* FrmStrat::AlberoDatabase() { return treeView2_; }
// This and the four accessors below borrow widgets owned by the soil parts, so they are valid only
// between the creation of terreni_ and its deletion.
QCheckBox* FrmStrat::Check3() const { return terreni_->Check3(); }
QLabel* FrmStrat::Label2() const { return terreni_->Label2(); }
CasellaNumerica* FrmStrat::Text2() const { return terreni_->Text2(); }
QLineEdit* FrmStrat::Text4() const { return terreni_->Pannello()->Text4(); }
widgets::RiquadroRetino* FrmStrat::Picture2() const { return terreni_->Pannello()->Picture2(); }
QListWidget* FrmStrat::DescrizioneDatabase() { return list1_; }

void FrmStrat::RiempiAlberoDatabase(bool conOrigini) {
    std::vector<widgets::NodoTerreno> nodi;
    // The longer texts are used when the caller asks for them or when the database name begins
    // with "==> ", so passing false does not rule them out.
    const bool lunga = conOrigini || Mod.NomeDatabaseTerreni.rfind("==> ", 0) == 0;
    for (const VoceAlbero& v : VociDatabase(lunga)) nodi.push_back({Q(v.testo), v.colore, v.indice});
    treeView2_->Riempi(Q(Mod.TestoNodoDatabase.empty() ? std::string(Inglese() ? "SOILS DATABASE" : "DATABASE TERRENI")
                                                         : Mod.TestoNodoDatabase),
                       nodi);
}

}  // namespace vantora::ui
