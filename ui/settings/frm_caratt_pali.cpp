#include "ui/settings/frm_caratt_pali.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QFont>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVariant>
#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "piles/sections/pile_sections.h"
#include "present/settings/caratt_pali.h"
#include "ui/widgets/testo_intero.h"
#include "ui/widgets/tastiera.h"

namespace vantora::ui {

using widgets::MostraTestiInteri;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int Px(int twips) { return (twips + kTwipsPixelCarattPali / 2) / kTwipsPixelCarattPali; }

QRect Rettangolo(int x, int y, int larghezza, int altezza) { return {Px(x), Px(y), Px(larghezza), Px(altezza)}; }

const QColor kBianco(255, 255, 255);
const QColor kCiano(0, 255, 255);

// A caption with a unit ("[-]", "[mm]", "[daN cm]"), whose run of blanks
// lines the unit up at the right edge in the font it was written for: the
// text stays as written; it is drawn with the words at the left and the unit
// at the right edge, so the units line up in any font, and, when the two do
// not fit on one line, the unit goes to a second line at the right edge.
class EtichettaConUnita : public QLabel {
public:
    using QLabel::QLabel;

    // The words and the unit: split at the last run of blanks, else before
    // the last " [".
    static std::pair<QString, QString> Parti(const QString& t) {
        qsizetype fine = t.lastIndexOf(QStringLiteral("  "));
        if (fine < 0) fine = t.lastIndexOf(QStringLiteral(" ["));
        if (fine < 0) return {t, QString()};
        return {t.left(fine).trimmed(), t.mid(fine).trimmed()};
    }

protected:
    void paintEvent(QPaintEvent* evento) override {
        const auto [parole, unita] = Parti(text());
        if (unita.isEmpty()) {
            QLabel::paintEvent(evento);
            return;
        }
        QPainter p(this);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        const QRect r = contentsRect();
        const QFontMetrics m = fontMetrics();
        if (m.horizontalAdvance(parole) + m.horizontalAdvance(QLatin1Char(' ')) + m.horizontalAdvance(unita) <= r.width()) {
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, parole);
            p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, unita);
            return;
        }
        const int riga = m.height();
        const int alto = r.top() + (r.height() - 2 * riga) / 2;
        p.drawText(QRect(r.left(), alto, r.width(), riga), Qt::AlignLeft | Qt::AlignVCenter, parole);
        p.drawText(QRect(r.left(), alto + riga, r.width(), riga), Qt::AlignRight | Qt::AlignVCenter, unita);
    }
};

// The state cell of a row: shows the state of its section as it stands, so
// that a row rewritten after "Assegna" (where only the state changes) costs
// nothing per row and the grid repaints once.
class CellaStato : public QTableWidgetItem {
public:
    CellaStato(Long k, const std::array<QString, 3>* testi) : QTableWidgetItem(QTableWidgetItem::UserType), k_(k), testi_(testi) {}
    QTableWidgetItem* clone() const override { return new CellaStato(*this); }
    QVariant data(int ruolo) const override {
        if (ruolo != Qt::DisplayRole && ruolo != Qt::EditRole) return QTableWidgetItem::data(ruolo);
        if (k_ < 0 || k_ > SezioniPali.limite()) return QString();
        const Integer stato = SezioniPali[k_].Stato;
        return stato >= 0 && stato < static_cast<Integer>(testi_->size()) ? (*testi_)[static_cast<std::size_t>(stato)]
                                                                           : QString();
    }

private:
    Long k_;
    const std::array<QString, 3>* testi_;
};

// The entry a list shows: the selected one when its text is in the box,
// else the entry whose text was typed, else none (-1).
Integer VoceScelta(const QComboBox* c) {
    const int i = c->currentIndex();
    if (i >= 0 && c->itemText(i) == c->currentText()) return static_cast<Integer>(i);
    return static_cast<Integer>(c->findText(c->currentText(), Qt::MatchExactly));
}

// Positions (twips) of the seven boxes' labels and boxes: label x, y; box x,
// y, width.
struct PosizioneCasella {
    int xe, ye, xc, yc, larghezza;
};
constexpr std::array<PosizioneCasella, 8> kCaselle{{
    {0, 0, 0, 0, 0},
    {60, 1500, 2600, 1500, 615},
    {60, 1905, 2600, 1900, 615},
    {60, 2280, 2600, 2280, 615},
    {60, 2685, 2600, 2685, 615},
    {60, 3465, 2600, 3450, 615},  // Text5, cover
    {60, 3120, 2600, 3100, 615},  // Text6, stirrups
    {60, 3840, 2150, 3840, 1100},
}};

}  // namespace

FrmCarattPali::FrmCarattPali(QWidget* genitore) : QDialog(genitore), apertura_(IstantaneaSezioniPali()) {
    setObjectName(QStringLiteral("FrmCarattPali"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    setWindowTitle(QString::fromUtf8(kTitoloFrmCarattPali));
    setFixedSize(Px(kLarghezzaFrmCarattPali), Px(kAltezzaFrmCarattPali));
    // The positions assume an 8-point font: the dialog's texts use that size.
    QFont carattere = font();
    carattere.setPointSizeF(8.0);
    setFont(carattere);
    for (std::size_t i = 0; i < testiStato_.size(); ++i)
        testiStato_[i] = Q(TestoStatoSezione(static_cast<Integer>(i)));

    // The input panel.
    Frame1 = new QGroupBox(QString::fromUtf8(kCornicePannelloPali), this);
    Frame1->setGeometry(Rettangolo(60, 120, 3400, 5030));
    Label1 = new QLabel(QString::fromUtf8(kEtichettaCalcestruzzo), Frame1);
    Label1->setGeometry(Rettangolo(60, 300, 1140, 285));
    Combo1 = new QComboBox(Frame1);
    Combo1->setGeometry(Rettangolo(1200, 240, 2050, 315));
    Label2 = new QLabel(QString::fromUtf8(kEtichettaAcciaio), Frame1);
    Label2->setGeometry(Rettangolo(60, 720, 1140, 285));
    Combo2 = new QComboBox(Frame1);
    Combo2->setGeometry(Rettangolo(1200, 660, 2050, 315));
    for (QComboBox* c : {Combo1, Combo2}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    Label5 = new QLabel(QString::fromUtf8(kEtichettaEsistente), Frame1);
    Label5->setGeometry(Rettangolo(60, 1095, 2900, 285));
    Check1 = new QCheckBox(Frame1);
    Check1->setGeometry(Rettangolo(3050, 1100, 300, 285));
    for (int i = 1; i <= 7; ++i) {
        const PosizioneCasella& c = kCaselle[static_cast<std::size_t>(i)];
        auto* etichetta = new EtichettaConUnita(QString::fromUtf8(kEtichetteCaselleCarattPali[static_cast<std::size_t>(i)]), Frame1);
        etichetta->setGeometry(QRect(Px(c.xe), Px(c.ye), Px(c.xc) - Px(c.xe) - 6, Px(285)));
        if (i == 7) {
            // Room for a second line when the unit does not fit beside the words.
            const int alto = Frame1->fontMetrics().height() * 2 + 2;
            etichetta->setGeometry(QRect(Px(c.xe), Px(c.yc) + Px(285) / 2 - alto / 2, Px(c.xc) - Px(c.xe) - 6, alto));
        }
        EtichettaCasella[static_cast<std::size_t>(i)] = etichetta;
        auto* t = new QLineEdit(QString::fromUtf8(kTestiInizialiCarattPali[static_cast<std::size_t>(i)]), Frame1);
        t->setObjectName(QStringLiteral("Text%1").arg(i));
        t->setGeometry(Rettangolo(c.xc, c.yc, c.larghezza, 285));
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->installEventFilter(this);
        Text[static_cast<std::size_t>(i)] = t;
    }
    Check2 = new QCheckBox(QString::fromUtf8(kEtichettaApplicaTutti), Frame1);
    Check2->setGeometry(Rettangolo(120, 4250, 2895, 435));
    // Wider than designed when the caption needs it, up to the frame's edge.
    // Its designed height reaches into the buttons below: it ends above them.
    Check2->resize(std::clamp(Check2->sizeHint().width(), Check2->width(), Frame1->width() - Check2->x() - 2),
                   Px(4550) - Px(4250) - 1);
    Command1[2] = new QPushButton(QString::fromUtf8(kPulsanteAssegna), Frame1);
    Command1[2]->setGeometry(Rettangolo(120, 4550, 1215, 375));
    Command1[3] = new QPushButton(QString::fromUtf8(kPulsanteRimuovi), Frame1);
    Command1[3]->setGeometry(Rettangolo(1950, 4550, 1215, 375));
    Command1[0] = new QPushButton(QString::fromUtf8(kPulsanteOk), this);
    Command1[0]->setGeometry(Rettangolo(260, 5200, 3000, 375));
    for (int i : {0, 2, 3}) {
        Command1[static_cast<std::size_t>(i)]->setAutoDefault(false);
        connect(Command1[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { Command1Click(i); });
    }

    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label5->setObjectName(QStringLiteral("Label5"));
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2->setObjectName(QStringLiteral("Check2"));
    for (int i : {0, 2, 3}) Command1[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Command1_%1").arg(i));

    // The list of pile elements.
    Frame2 = new QGroupBox(QString::fromUtf8(kCorniceElementiPali), this);
    Frame2->setGeometry(Rettangolo(3500, 120, 5775, 5460));
    Frame2->setObjectName(QStringLiteral("Frame2"));
    MSFlexGrid1 = new QTableWidget(Frame2);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setGeometry(Rettangolo(120, 240, 5505, 5055));
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    MSFlexGrid1->setSortingEnabled(false);
    MSFlexGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 3);
    connect(MSFlexGrid1, &QTableWidget::cellClicked, this, [this](int riga, int) { ClickGriglia(riga + 1); });

    // Check1.Click: the confidence factors follow the box; nothing is stored.
    connect(Check1, &QCheckBox::toggled, this, [this](bool spuntata) {
        Text[1]->setEnabled(spuntata);
        Text[2]->setEnabled(spuntata);
    });

    // Form.Load.
    try {
        for (const std::string& nome : NomiCalcestruzziPali()) Combo1->addItem(Q(nome), Combo1->count());
        for (const std::string& nome : NomiAcciaiPali()) Combo2->addItem(Q(nome), Combo2->count());
        Combo1->setCurrentIndex(kVoceInizialeMateriali);
        Combo2->setCurrentIndex(kVoceInizialeMateriali);
        DefineTab();
        isel = 1;
        iold = -1;
    } catch (const std::exception& e) {
        MostraErroreCarattPali(kTagCaricaCarattPali, NumeroErroreTrappato(e));
    }
    MostraTestiInteri(this);
    // Nothing to edit until a row is chosen: the panel shows no section.
    Combo1->setCurrentIndex(-1);
    Combo2->setCurrentIndex(-1);
    for (int i = 1; i <= 7; ++i) Text[static_cast<std::size_t>(i)]->clear();
    PannelloAttivo(false);
    // No cancelling button: Escape is the close box.
    widgets::UsaTastiera(this, Command1[0]);
}

void FrmCarattPali::Mostra(QWidget* genitore, bool perCalcolo) {
    FrmCarattPali f(genitore);
    f.perCalcolo = perCalcolo;
    f.exec();
}

void FrmCarattPali::done(int esito) {
    // "Ok" commits what "Assegna" and "Rimuovi" wrote, clearing the results
    // computed on other sections; the close box puts the sections back as
    // the dialog opened on them.
    if (esito == QDialog::Accepted)
        ChiudiCarattPali(apertura_, perCalcolo);
    else
        RipristinaSezioniPali(apertura_);
    apertura_ = IstantaneaSezioniPali();
    QDialog::done(esito);
}

void FrmCarattPali::PannelloAttivo(bool attivo) {
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, Label5, Combo1, Combo2, Check1, Check2,
                                                      Command1[2], Command1[3]})
        w->setEnabled(attivo);
    for (int i = 1; i <= 7; ++i) {
        EtichettaCasella[static_cast<std::size_t>(i)]->setEnabled(attivo);
        Text[static_cast<std::size_t>(i)]->setEnabled(attivo && (i > 2 || Check1->isChecked()));
    }
}

Long FrmCarattPali::RigheGriglia() const { return MSFlexGrid1->rowCount() + 1; }

void FrmCarattPali::DefineTab() {
    try {
        MSFlexGrid1->setUpdatesEnabled(false);
        const Long n = Mod.NumeroElementiPali;
        MSFlexGrid1->clearContents();
        dimensionePiuLunga_.clear();
        statoPiuLungo_.clear();
        MSFlexGrid1->setColumnCount(4);
        MSFlexGrid1->setRowCount(static_cast<int>(RigheGrigliaPali(n) - 1));
        QStringList intestazioni;
        for (const char* t : kIntestazioniGrigliaPali) intestazioni << QString::fromUtf8(t);
        MSFlexGrid1->setHorizontalHeaderLabels(intestazioni);
        MSFlexGrid1->horizontalHeader()->setFixedHeight(Px(kAltezzaIntestazionePali));
        MSFlexGrid1->setWordWrap(true);
        {
            // One notice to the view for the whole fill.
            const QSignalBlocker blocco(MSFlexGrid1->model());
            for (Long k = 1; k <= n; ++k)
                if (!ScriviRiga(k)) break;
        }
        AdattaColonne();
        MSFlexGrid1->setUpdatesEnabled(true);
        MSFlexGrid1->viewport()->update();
    } catch (const std::exception& e) {
        MSFlexGrid1->setUpdatesEnabled(true);
        MostraErroreCarattPali(kTagTabellaCarattPali, NumeroErroreTrappato(e));
    }
}

void FrmCarattPali::AdattaColonne() {
    // The design widths assume a smaller font: the dimensions and the state
    // columns are widened to their longest text (and header) in the font in
    // use, and the state column takes what the grid has left, so no
    // horizontal scroll bar shows while the texts fit.
    const QFontMetrics metrica = MSFlexGrid1->fontMetrics();
    const QFontMetrics intestazione = MSFlexGrid1->horizontalHeader()->fontMetrics();
    const int margine = 2 * MSFlexGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, MSFlexGrid1) + 8;
    std::array<int, 4> larghezze{};
    for (std::size_t c = 0; c < larghezze.size(); ++c) {
        larghezze[c] = std::max(Px(kLarghezzeColonnePali[c]),
                                intestazione.horizontalAdvance(QString::fromUtf8(kIntestazioniGrigliaPali[c])) + margine);
    }
    larghezze[2] = std::max(larghezze[2], metrica.horizontalAdvance(dimensionePiuLunga_) + margine);
    larghezze[3] = std::max(metrica.horizontalAdvance(statoPiuLungo_) + margine,
                            intestazione.horizontalAdvance(QString::fromUtf8(kIntestazioniGrigliaPali[3])) + margine);
    const bool scorre = MSFlexGrid1->rowCount() * MSFlexGrid1->verticalHeader()->defaultSectionSize() >
                        MSFlexGrid1->height() - 2 * MSFlexGrid1->frameWidth() - MSFlexGrid1->horizontalHeader()->height();
    const int disponibile = MSFlexGrid1->width() - 2 * MSFlexGrid1->frameWidth() -
                            (scorre ? MSFlexGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, MSFlexGrid1) : 0);
    larghezze[3] = std::max(larghezze[3], disponibile - larghezze[0] - larghezze[1] - larghezze[2]);
    for (int c = 0; c < 4; ++c) MSFlexGrid1->setColumnWidth(c, larghezze[static_cast<std::size_t>(c)]);
}

bool FrmCarattPali::WriteRow(Long k) { return ScriviRiga(k); }

bool FrmCarattPali::ScriviRiga(Long k) {
    try {
        if (k < 1 || k > MSFlexGrid1->rowCount()) throw std::out_of_range("riga");
        const int r = static_cast<int>(k - 1);
        const auto scrivi = [this, r](int c, const QString& testo) {
            if (QTableWidgetItem* cella = MSFlexGrid1->item(r, c))
                cella->setText(testo);
            else
                MSFlexGrid1->setItem(r, c, new QTableWidgetItem(testo));
        };
        // The state cell reads the section itself (CellaStato).
        const auto stato = [this, r, k] {
            if (dynamic_cast<CellaStato*>(MSFlexGrid1->item(r, 3)) == nullptr)
                MSFlexGrid1->setItem(r, 3, new CellaStato(k, &testiStato_));
        };
        const std::array<std::string, 4> testi = TestiRigaPali(k);
        // Numbers and " L = ... D = ...": plain ASCII.
        for (int c = 0; c < 3; ++c) {
            const std::string& t = testi[static_cast<std::size_t>(c)];
            scrivi(c, QString::fromLatin1(t.data(), static_cast<qsizetype>(t.size())));
        }
        stato();
        if (testi[2].size() > static_cast<std::size_t>(dimensionePiuLunga_.size())) dimensionePiuLunga_ = Q(testi[2]);
        if (testi[3].size() > static_cast<std::size_t>(statoPiuLungo_.size())) statoPiuLungo_ = Q(testi[3]);
        return true;
    } catch (const std::exception& e) {
        MostraErroreCarattPali(kTagTabellaCarattPali, NumeroErroreTrappato(e));
        return false;
    }
}

void FrmCarattPali::ClickGriglia(Long riga) {
    try {
        isel = riga;
        SetDatiPali(isel);
        MSFlexGrid1->setUpdatesEnabled(false);
        const auto colora = [this](Long k, const QColor& colore) {
            if (k < 1 || k > MSFlexGrid1->rowCount()) throw std::out_of_range("riga");
            for (int c = 1; c < MSFlexGrid1->columnCount(); ++c) {
                QTableWidgetItem* cella = MSFlexGrid1->item(static_cast<int>(k - 1), c);
                if (cella == nullptr) {
                    cella = new QTableWidgetItem;
                    MSFlexGrid1->setItem(static_cast<int>(k - 1), c, cella);
                }
                cella->setBackground(colore);
            }
        };
        if (iold > 0) colora(iold, kBianco);
        colora(isel, kCiano);
        MSFlexGrid1->setUpdatesEnabled(true);
        iold = isel;
    } catch (const std::exception& e) {
        MSFlexGrid1->setUpdatesEnabled(true);
        MostraErroreCarattPali(kTagTabellaCarattPali, NumeroErroreTrappato(e));
    }
}

void FrmCarattPali::SetDatiPali(Long k) {
    try {
        PannelloPali p = Pannello();
        int errore = 0;
        if (!PannelloDaSezione(k, p, errore)) return;
        Combo1->setCurrentIndex(p.Calcestruzzo);
        Combo2->setCurrentIndex(p.Acciaio);
        Check1->setChecked(p.Esistente != 0);
        for (std::size_t i = 1; i <= 7; ++i) Text[i]->setText(Q(p.Testo[i]));
        mostrata_ = p.Mostrata;
        testoMostrato_ = p.TestoMostrato;
        PannelloAttivo(true);
        const bool fattori = FattoriConfidenzaAbilitati(p.Esistente);
        Text[1]->setEnabled(fattori);
        Text[2]->setEnabled(fattori);
        if (errore != 0) MostraErroreCarattPali(kTagTabellaCarattPali, errore);
    } catch (const std::exception& e) {
        MostraErroreCarattPali(kTagTabellaCarattPali, NumeroErroreTrappato(e));
    }
}

PannelloPali FrmCarattPali::Pannello() const {
    PannelloPali p;
    p.Calcestruzzo = VoceScelta(Combo1);
    p.Acciaio = VoceScelta(Combo2);
    p.Esistente = Check1->isChecked() ? 1 : 0;
    for (std::size_t i = 1; i <= 7; ++i) p.Testo[i] = Text[i]->text().toStdString();
    p.Mostrata = mostrata_;
    p.TestoMostrato = testoMostrato_;
    return p;
}

void FrmCarattPali::Command1Click(int indice) {
    try {
        if (indice == 0) {
            Mod.ArmatureDefinite = 1;
            accept();
            return;
        }
        if (indice != 2 && indice != 3) return;
        const std::vector<Long> righe = RigheScelteCarattPali(Check2->isChecked(), isel);
        std::string rifiuto;
        const int errore =
            indice == 2 ? AssegnaSezioniPaliVerificate(Pannello(), righe, rifiuto) : RimuoviSezioniPali(righe);
        if (!rifiuto.empty()) {
            // A box outside its range: named, nothing assigned.
            MostraMessaggio(rifiuto, TitoloAvviso(), Icona::Avviso);
            return;
        }
        if (errore != 0) {
            MostraErroreCarattPali(kTagComandiCarattPali, errore);
            return;
        }
        if (indice == 2) {
            // "Assegna" changes only the state of each chosen row, which its
            // state cell reads from the section: one repaint shows them all.
            MSFlexGrid1->viewport()->update();
            return;
        }
        // The rows rewritten in one batch: one notice to the view, one repaint.
        MSFlexGrid1->setUpdatesEnabled(false);
        {
            const QSignalBlocker blocco(MSFlexGrid1->model());
            for (Long k : righe)
                if (!ScriviRiga(k)) break;
        }
        MSFlexGrid1->setUpdatesEnabled(true);
        MSFlexGrid1->viewport()->update();
    } catch (const std::exception& e) {
        MSFlexGrid1->setUpdatesEnabled(true);
        MostraErroreCarattPali(kTagComandiCarattPali, NumeroErroreTrappato(e));
    }
}

bool FrmCarattPali::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut) {
        const auto* fuoco = static_cast<QFocusEvent*>(evento);
        if (fuoco->reason() != Qt::ActiveWindowFocusReason && fuoco->reason() != Qt::PopupFocusReason)
            for (int i = 1; i <= 7; ++i)
                if (oggetto == Text[static_cast<std::size_t>(i)]) {
                    QLineEdit* t = Text[static_cast<std::size_t>(i)];
                    t->setText(Q(NormalizzaCasellaPali(t->text().toStdString(), i)));
                }
    }
    return QDialog::eventFilter(oggetto, evento);
}

}  // namespace vantora::ui
