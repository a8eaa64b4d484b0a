// Only the user changes a job. Through the real main window, on the example
// job and on the same job with the seismic inertial effects on (its beams,
// plinths and mat stand on an undrained clay, where the horizontal seismic
// coefficient is not below the tangent of the friction angle), started from
// its archive (launch mode 0) and by the structural program (launch mode 3),
// its results computed: every view and results list, each report in both
// languages saved, each export, Salva, the information and "Acquisisci
// proprietà" clicks on an element of each kind, each settings window closed
// as it opened, and the hand-back at the exit leave the job in memory as it
// was (tests/support/impronta_lavoro.h: the archive as composed, every
// setting, the stratigraphies and the elements' copies of them, every
// result table). And each calculation run changes its own results and
// flags only.
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/run_calculation.h"
#include "app/wiring.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "core/settings.h"
#include "present/planview/stato.h"
#include "present/planview/vista.h"
#include "present/window/altre_finestre.h"
#include "present/window/comandi.h"
#include "present/window/stato_finestra.h"
#include "shallow/bearing/governing.h"
#include "tests/support/impronta_lavoro.h"
#include "tests/ui/main/sessione_desktop.h"
#include "ui/editors/frm_strat.h"
#include "ui/report/frm_relazione.h"
#include "ui/results/form_velmora.h"
#include "ui/settings/collega_impostazioni.h"
#include "ui/settings/frm_comb.h"
#include "ui/settings/frm_pref_gen.h"
#include "ui/settings/frm_set_profonde.h"
#include "ui/settings/vantora_form2.h"
#include "ui/widgets/ribbon.h"

using namespace vantora;
using namespace vantora::ui;
using vantora::widgets::Ribbon;
namespace fs = std::filesystem;
namespace imp = vantora::impronta;

namespace {

std::string Sorgenti(const std::string& p) { return std::string(VANTORA_SORGENTI) + "/" + p; }

// The job of a row in `cartella`: what the start is given.
std::string PreparaLavoro(const QString& lavoro, int modo, const fs::path& cartella) {
    fs::copy(Sorgenti("data/examples/Esempio_data"), cartella / "Esempio_data", fs::copy_options::recursive);
    if (modo == 3) return "inter_geot" + (cartella / "Esempio_data" / "geo").string() + "/";
    const std::string da = lavoro == "inertial" ? "tests/data/archive/effetti_inerziali_su_argilla.vtr"
                                                : "data/examples/Esempio.vtr";
    fs::copy_file(Sorgenti(da), cartella / "Esempio.vtr");
    return (cartella / "Esempio.vtr").string();
}

// The element of kind `genere` with the lowest index; 0 when none.
Long PrimoDiGenere(const char* genere) {
    for (Long i = 1; i <= Mod.NumElementi; ++i)
        if (Mod.Elementi[i].Genere() == genere) return i;
    return 0;
}

// The friction angle (degrees) of the layer at the base of element `e`.
double FiAllaBase(const Elemento& e) {
    const Long s = e.Strat.Id;
    double sopra = 0;
    for (Long j = 1; j <= e.Strat.NumStrati && s <= Mod.Strati.righe() && j <= Mod.Strati.colonne(); ++j) {
        const Strato& l = Mod.Strati(s, j);
        sopra += l.Spessore;
        if (e.QuotaBase <= sopra || j == e.Strat.NumStrati) return l.Terreno.Comportamento == 1 ? 0.0 : l.Terreno.Phi;
    }
    return 90;
}

// The window's answers to what a step opens, from the event loop: `rispondi`
// gets the modal window up now (or null) and acts through queued clicks, so
// that the window it opens is answered in turn.
class Risponditore : public QObject {
public:
    explicit Risponditore(std::function<void(QWidget*)> rispondi) : rispondi_(std::move(rispondi)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* m = QApplication::activeModalWidget();
            if (m != nullptr && m->isVisible()) rispondi_(m);
        });
        timer_.start(30);
    }

private:
    std::function<void(QWidget*)> rispondi_;
    QTimer timer_;
};

void Premi(QAbstractButton* b) { QTimer::singleShot(0, b, [b] { b->click(); }); }

struct Passo {
    std::string nome;
    std::function<void()> fai;
};

}  // namespace

class LavoroIntattoTest : public QObject {
    Q_OBJECT

    QTemporaryDir config_;
    std::unique_ptr<QTemporaryDir> cartella_;
    std::unique_ptr<SessioneDesktop> s_;

    FrmMain* F() { return s_->Finestra(); }
    Ribbon* R() { return F()->CommandBars(); }

    // The session on the job of the row; its runs made when `calcola`.
    bool Avvia(const QString& lavoro, int modo) {
        cartella_ = std::make_unique<QTemporaryDir>();
        const std::string riga = PreparaLavoro(lavoro, modo, cartella_->path().toStdString());
        CollegaTuttiServizi();
        s_ = std::make_unique<SessioneDesktop>(riga);
        if (!s_->avvio.ok()) return false;
        CollegaRelazione([this] { return static_cast<QWidget*>(F()); });
        CollegaImpostazioni([this] { return static_cast<QWidget*>(F()); });
        // Launched, the settings the user gives are those of the archive:
        // the inertial effects on, the Kh of the user's own left at zero
        // (the calculation takes the model's).
        if (lavoro == "inertial") {
            Imp.EffettiInerziali = 1;
            Imp.KhUtente = 0;
        }
        F()->resize(1100, 720);
        F()->show();
        return QTest::qWaitForWindowExposed(F());
    }
    // Every run the launch mode offers, each question answered No.
    void Calcola() {
        s_->registro.risposta = Risposta::No;
        for (const int k : {1, 2, 0, 4, 3}) (void)EseguiCalcolo(k);
        s_->registro.risposta = Risposta::Ok;
        QApplication::processEvents();
    }
    void Scegli(Long id) {
        (void)R()->Scegli(id);
        QApplication::processEvents();
    }
    std::string File(const std::string& nome) { return (fs::path(cartella_->path().toStdString()) / nome).string(); }

    // A click of the tool in use on the plan view where element `el` is
    // hit: a pile at its node, a beam halfway along, any other at its centre.
    void Clicca(Long el) {
        const Elemento& e = Mod.Elementi[el];
        Single x = e.XC, y = e.YC;
        if (e.Genere() == "PAL" || e.Genere() == "PLP") {
            x = e.X1;
            y = e.Y1;
        } else if (e.Genere() == "TRV") {
            x = (e.Ingombro[0] + e.Ingombro[2]) / 2;
            y = (e.Ingombro[1] + e.Ingombro[3]) / 2;
        }
        QWidget* v = F()->Picture1();
        const QPointF p(pianta::XVideo(x), pianta::YVideo(y));
        QMouseEvent muovi(QEvent::MouseMove, p, v->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v, &muovi);
        QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, p.toPoint());
        QApplication::processEvents();
    }

    // A report of kind `tipo` (0 shallow, 1 piles) in `lingua`, saved, its
    // window closed, then its options closed.
    void Relazione(int tipo, int lingua) {
        int fase = 0, attese = 0;
        s_->scelta.risposte.push_back(File("relazione-" + std::to_string(tipo) + std::to_string(lingua) + ".rtf"));
        Risponditore r([&](QWidget* m) {
            if (auto* o = qobject_cast<FrmOpzRel*>(m)) {
                if (fase == 0) {
                    o->Option3[lingua]->setChecked(true);
                    Premi(o->Command1[tipo]);
                    fase = 1;
                } else if (fase == 2 || ++attese > 20) {
                    Premi(o->Command2);
                    fase = 3;
                }
            } else if (auto* w = qobject_cast<FrmRTF*>(m); w != nullptr && fase == 1) {
                w->Command2->click();
                Premi(w->Command1);
                fase = 2;
            }
        });
        Scegli(Id(Comando::RelazioneDiCalcolo));
    }

    // A command whose window is answered by `conferma` (queued clicks);
    // any other window met is sent away.
    void ConFinestra(Long id, std::function<bool(QWidget*)> conferma) {
        Risponditore r([&](QWidget* m) {
            if (!conferma(m))
                if (auto* d = qobject_cast<QDialog*>(m)) QTimer::singleShot(0, d, [d] { d->reject(); });
        });
        Scegli(id);
    }

    // The steps that are no edit and no run, each with its name.
    std::vector<Passo> Passi(int modo) {
        std::vector<Passo> p;
        const auto comando = [this](Long id) { return [this, id] { Scegli(id); }; };
        for (const Long id : {200L, 201L, 202L, 203L, 204L, 205L, 206L, 210L, 211L, 212L, 213L, 214L, 215L, 216L,
                              220L, 221L, 222L, 223L, 224L, 225L, 231L, 233L, 158L, 159L, 163L, 312L, 313L, 314L,
                              311L, 322L, 323L})
            p.push_back({"ribbon " + std::to_string(id) + " \"" + PulsText(id) + "\"", comando(id)});
        for (const int tipo : {0, 1})
            for (const int lingua : {0, 1})
                p.push_back({std::string("report ") + (tipo == 0 ? "shallow" : "piles") +
                                 (lingua == 0 ? ", Italian" : ", English") + ", saved",
                             [this, tipo, lingua] { Relazione(tipo, lingua); }});
        p.push_back({"export CSV", [this] {
                         ConFinestra(Id(Comando::EsportaCSV), [](QWidget* m) {
                             auto* v = qobject_cast<FormVelmora*>(m);
                             if (v != nullptr) Premi(v->Command1());
                             return v != nullptr;
                         });
                     }});
        p.push_back({"export pictures", [this] {
                         s_->scelta.risposte.push_back(File("pianta.bmp"));
                         Scegli(Id(Comando::EsportaImmagini));
                     }});
        p.push_back({"advanced results file", comando(Id(Comando::RisultatiAvanzati))});
        p.push_back({"Salva", [this] {
                         s_->scelta.risposte.push_back(File("salvato.vtr"));
                         Scegli(Id(Comando::Salva));
                     }});
        for (const char* genere : {"TRV", "PLN", "PLT", "PAL", "PLP"}) {
            p.push_back({std::string("information on a ") + genere, [this, genere] {
                             const Long el = PrimoDiGenere(genere);
                             if (el == 0) return;
                             Scegli(Id(Comando::InformazioniElemento));
                             Clicca(el);
                         }});
            p.push_back({std::string("\"Acquisisci propriet\xc3\xa0\" on a ") + genere, [this, genere] {
                             const Long el = PrimoDiGenere(genere);
                             if (el == 0) return;
                             Scegli(Id(Comando::AcquisisciProprieta));
                             Clicca(el);
                         }});
        }
        p.push_back({"shallow settings, OK", [this] {
                         ConFinestra(Id(Comando::FondazioniSuperficiali), [](QWidget* m) {
                             auto* d = qobject_cast<VantoraForm2*>(m);
                             if (d != nullptr) Premi(d->Command1);
                             return d != nullptr;
                         });
                     }});
        p.push_back({"pile settings, OK", [this] {
                         ConFinestra(Id(Comando::FondazioniProfonde), [](QWidget* m) {
                             auto* d = qobject_cast<FrmSetProfonde*>(m);
                             if (d != nullptr) Premi(d->Command1[0]);
                             return d != nullptr;
                         });
                     }});
        p.push_back({"general preferences, OK", [this] {
                         ConFinestra(Id(Comando::PreferenzeGenerali), [](QWidget* m) {
                             auto* d = qobject_cast<FrmPrefGen*>(m);
                             if (d != nullptr) Premi(d->Command1[0]);
                             return d != nullptr;
                         });
                     }});
        p.push_back({"stratigraphy editor, Esci", [this] {
                         ConFinestra(Id(Comando::Stratigrafia), [](QWidget* m) {
                             auto* d = qobject_cast<FrmStrat*>(m);
                             if (d != nullptr) Premi(d->CommandExit());
                             return d != nullptr;
                         });
                     }});
        p.push_back({"combination choice, confirmed", [this] {
                         Scegli(Id(Comando::SelezioneCombinazioni));
                         if (FrmComb* c = FrmComb::Aperta(); c != nullptr && c->isVisible()) c->Command3->click();
                         QApplication::processEvents();
                     }});
        // Last: the exit, its save answered Yes (launch mode 3: the
        // hand-back, then No to the project archive); the process goes on.
        p.push_back({modo == 3 ? "exit with the hand-back" : "exit with its save", [this, modo] {
                         s_->registro.risposte = modo == 3 ? std::deque<Risposta>{Risposta::Si, Risposta::No}
                                                           : std::deque<Risposta>{Risposta::Si};
                         s_->scelta.risposte.push_back(File("uscita.vtr"));
                         F()->close();
                         QApplication::processEvents();
                         s_->registro.risposte.clear();
                     }});
        return p;
    }

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("VANTORA_CONFIG_DIR", config_.path().toLocal8Bit());
    }
    void cleanup() {
        // The program as it starts: no inertial correction computed yet.
        Imp.KhEffettiInerziali = 0;
        Imp.FiEffettiInerziali = 0;
        Imp.FattoreZc = 1;
        Imp.FattoreZq = 1;
        StatoFinestra().ModoMouse = 0;
        StatoFinestra().StatoPannello = 0;
        ScollegaRelazione();
        s_.reset();
        cartella_.reset();
        Serv() = Servizi{};
    }

    // The fixture is what its name says: the inertial effects on, a
    // seismic combination, an element whose base layer has tan(phi) <= Kh;
    // the Kh of the user's own is left at zero.
    void inertialFixtureHasAnElementBeyondTheCondition() {
        QVERIFY(Avvia("inertial", 0));
        QCOMPARE(Imp.EffettiInerziali, Integer(1));
        bool sismica = false;
        for (Long c = 1; c <= Mod.CombElementi.colonne(); ++c) sismica = sismica || Mod.CombElementi(1, c).Sisma != 0;
        QVERIFY(sismica);
        QCOMPARE(Imp.KhUtente, 0.0f);
        const double kh = Imp.KhDaModello != 0 ? Imp.KhModello : Imp.KhUtente;
        QVERIFY(kh > 0);
        Long oltre = 0;
        for (Long e = 1; e <= Mod.NumElementi; ++e)
            if (std::tan(FiAllaBase(Mod.Elementi[e]) * 3.14159265358979 / 180) <= kh) ++oltre;
        QVERIFY(oltre > 0 && oltre < Mod.NumElementi);
    }

    // The record sees each kind of change a writer or a view could make in
    // memory, in the part it belongs to, and taking it changes nothing.
    void theRecordSeesEveryChange_data() {
        QTest::addColumn<int>("cambio");
        QTest::addColumn<QString>("parte");
        QTest::newRow("the inertial effects switched off") << 0 << QString(imp::kImpostazioni);
        QTest::newRow("a zero user Kh replaced") << 1 << QString(imp::kImpostazioni);
        QTest::newRow("an element's water level") << 2 << QString(imp::kModello);
        QTest::newRow("a stratigraphy's water level") << 3 << QString(imp::kModello);
        QTest::newRow("the piles' not-verified mark") << 4 << QString(imp::kPali);
        QTest::newRow("a settlement point") << 5 << QString(imp::kCedimentiSup);
        QTest::newRow("the report's load filter") << 6 << QString(imp::kImpostazioni);
        QTest::newRow("a layer's soil") << 7 << QString(imp::kModello);
        QTest::newRow("a soil in a column added") << 8 << QString(imp::kModello);
    }
    void theRecordSeesEveryChange() {
        QFETCH(int, cambio);
        QFETCH(QString, parte);
        QVERIFY(Avvia("example", 0));
        s_->registro.risposta = Risposta::No;
        (void)EseguiCalcolo(2);
        const imp::ImprontaLavoro prima = imp::Impronta();
        QVERIFY(prima.composizione.empty());
        QVERIFY(imp::Differenza(prima, imp::Impronta()).empty());
        switch (cambio) {
            case 0: Imp.EffettiInerziali = Imp.EffettiInerziali == 0 ? 1 : 0; break;
            case 1: Imp.KhUtente += 0.06f; break;
            case 2: Mod.Elementi[1].Strat.QuotaFalda = -1 - Mod.Elementi[1].Strat.QuotaFalda; break;
            case 3: Mod.Stratigrafie[0].QuotaFalda = -1 - Mod.Stratigrafie[0].QuotaFalda; break;
            case 4: Mod.PaliNonVerificati = Mod.PaliNonVerificati == 0 ? 1 : 0; break;
            case 5: Ris.PuntiCedimento[Ris.PuntiCedimento.limite()].Elemento += 1; break;
            case 6: RelFiltroN += 1; break;
            case 7: Mod.TerreniArchivio(Mod.Stratigrafie[0].Id, 1).Gamma += 0.1f; break;
            case 8: {
                const Long c = Mod.TerreniArchivio.colonne() + 1;
                Mod.TerreniArchivio.ridimensionaConservando(Mod.TerreniArchivio.righe(), c);
                Mod.TerreniArchivio(Mod.Stratigrafie[0].Id, c).Gamma = 1.9f;
                break;
            }
        }
        const std::string d = imp::Differenza(prima, imp::Impronta());
        QVERIFY2(d.find("[" + parte.toStdString() + "]") != std::string::npos, d.c_str());
        QCOMPARE(imp::Differenza(prima, imp::Impronta(), {parte.toStdString(), imp::kArchivio}), std::string());
        if (cambio == 6) RelFiltroN -= 1;
    }

    // A table is what its cells hold: made larger with nothing in the new
    // cells, or back to its size, it is the same table.
    void aTableGrownEmptyIsTheSame() {
        QVERIFY(Avvia("example", 0));
        const imp::ImprontaLavoro prima = imp::Impronta();
        const Matrice<Terreno> terreni = Mod.TerreniArchivio;
        Mod.TerreniArchivio.ridimensionaConservando(terreni.righe() + 1, terreni.colonne() + 2);
        const std::string d = imp::Differenza(prima, imp::Impronta());
        Mod.TerreniArchivio = terreni;
        QVERIFY2(d.empty(), d.c_str());
    }

    void stepsLeaveTheJob_data() {
        QTest::addColumn<QString>("lavoro");
        QTest::addColumn<int>("modo");
        for (const char* l : {"example", "inertial"})
            for (const int m : {0, 3}) QTest::addRow("%s, launch mode %d", l, m) << QString(l) << m;
    }
    void stepsLeaveTheJob() {
        QFETCH(QString, lavoro);
        QFETCH(int, modo);
        QVERIFY(Avvia(lavoro, modo));
        Calcola();
        QVERIFY(Mod.FlagPortanzaSup == 1 && Mod.FlagCedimentiSup == 1 && Mod.FlagPortanzaPali == 1);
        std::string fallimenti;
        imp::ImprontaLavoro prima = imp::Impronta();
        QVERIFY2(prima.erroreArchivio.empty(), prima.erroreArchivio.c_str());
        if (!prima.composizione.empty()) fallimenti += "taking the job's record: " + prima.composizione + "\n";
        for (const Passo& p : Passi(modo)) {
            p.fai();
            const imp::ImprontaLavoro dopo = imp::Impronta();
            if (const std::string d = imp::Differenza(prima, dopo); !d.empty())
                fallimenti += "\"" + p.nome + "\" changed the job:\n" + d;
            if (!dopo.composizione.empty() && dopo.composizione != prima.composizione)
                fallimenti += "after \"" + p.nome + "\", " + dopo.composizione + "\n";
            prima = dopo;
        }
        // Every step that failed, whole (a failure's message is cut short).
        if (!fallimenti.empty()) std::fprintf(stderr, "%s", fallimenti.c_str());
        QVERIFY2(fallimenti.empty(), fallimenti.c_str());
    }

    // Each run after all the others: every other family's results and
    // flags, every setting and input as they were.
    void eachRunWritesItsOwnResults_data() {
        QTest::addColumn<QString>("lavoro");
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("tipo");
        for (const char* l : {"example", "inertial"})
            for (const int m : {0, 3})
                for (const int k : {1, 2, 0, 4, 3})
                    QTest::addRow("%s, launch mode %d, %s", l, m, imp::ParteDelCalcolo(k).c_str())
                        << QString(l) << m << k;
    }
    void eachRunWritesItsOwnResults() {
        QFETCH(QString, lavoro);
        QFETCH(int, modo);
        QFETCH(int, tipo);
        QVERIFY(Avvia(lavoro, modo));
        // The runs made first change results only, too.
        const imp::ImprontaLavoro avvio = imp::Impronta();
        Calcola();
        const std::string d0 = imp::Differenza(avvio, imp::Impronta(), imp::TralasciaCalcoli({0, 1, 2, 3, 4}));
        QVERIFY2(d0.empty(), ("the runs changed more than their results:\n" + d0).c_str());
        const imp::ImprontaLavoro prima = imp::Impronta();
        s_->registro.risposta = Risposta::No;
        (void)EseguiCalcolo(tipo);
        s_->registro.risposta = Risposta::Ok;
        const std::string d = imp::Differenza(prima, imp::Impronta(), imp::TralasciaCalcoli({tipo}));
        QVERIFY2(d.empty(), ("the run changed more than its own results:\n" + d).c_str());
    }
};

QTEST_MAIN(LavoroIntattoTest)
#include "lavoro_intatto_qtest.moc"
