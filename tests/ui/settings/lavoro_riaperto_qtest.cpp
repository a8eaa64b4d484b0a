// A job opened from an archive the program saved is the job that was saved:
// saved again at once it gives the same bytes, and the windows that compare
// the job before and after (the stratigraphy editor's "Esci" and Escape, the
// property panel's "Applica") find no change on it, clear no result and say
// nothing. The jobs are made through the windows (the example job after the
// shallow bearing, the shallow settlements and the pile run) and opened
// through "Apri"; one more is an archive of a job kept from the field.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/run_calculation.h"
#include "app/startup.h"
#include "app/wiring.h"
#include "archive/save.h"
#include "archive/text_archive.h"
#include "core/lists.h"
#include "core/model.h"
#include "core/platform/file_dialog.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "core/stored_forms.h"
#include "present/panels/pannello_proprieta.h"
#include "present/window/altre_finestre.h"
#include "present/window/comandi.h"
#include "present/window/esegui.h"
#include "present/window/stato_finestra.h"
#include "soils/soil_editing.h"
#include "soils/stratigraphy_editor.h"
#include "ui/editors/frm_strat.h"
#include "ui/editors/pannello_terreno_qt.h"
#include "ui/editors/terreni_editor.h"
#include "ui/main/frm_main.h"
#include "tests/ui/settings/lavoro_esempio_finestre.h"
#include "ui/main/lavoro_qt.h"
#include "ui/widgets/albero_terreni.h"
#include "ui/widgets/casella_numerica.h"
#include "ui/widgets/griglia_proprieta.h"

using namespace vantora;
using namespace vantora::ui;
using namespace vantora::ui::test;

namespace {

// The first line where two archives differ, with its number, for a failure.
QString PrimaDifferenza(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    long riga = 1;
    while (i < a.size() && i < b.size() && a[i] == b[i]) {
        if (a[i] == '\n') ++riga;
        ++i;
    }
    const std::size_t da = a.rfind('\n', i) == std::string::npos ? 0 : a.rfind('\n', i) + 1;
    const std::size_t db = b.rfind('\n', i) == std::string::npos ? 0 : b.rfind('\n', i) + 1;
    return QStringLiteral("line %1: \"%2\" became \"%3\"")
        .arg(riga)
        .arg(QString::fromStdString(a.substr(da, a.find('\r', da) - da)))
        .arg(QString::fromStdString(b.substr(db, b.find('\r', db) - db)));
}

// `testo` typed over the text of a box given the focus by the keyboard.
void ScriviSopra(QLineEdit* casella, const QString& testo) {
    casella->setFocus(Qt::TabFocusReason);
    casella->selectAll();
    QTest::keyClicks(casella, testo);
}

// Soil `indice` of the shown stratigraphy's archive chosen in the tree.
void ScegliTerreno(FrmStrat& w, Long indice) {
    w.TreeView1()->setCurrentItem(w.TreeView1()->NodoConIndice(indice + 1));
    w.TreeView1_MouseDown(1, 0, -1, -1);
}

enum class Chiusura { Esci, Escape };

void Chiudi(FrmStrat& w, Chiusura c) {
    if (c == Chiusura::Esci)
        w.CommandExit_Click();
    else
        QTest::keyClick(&w, Qt::Key_Escape);
}

using Azione = std::function<void(FrmStrat&)>;

}  // namespace

Q_DECLARE_METATYPE(Azione)

class LavoroRiapertoTest : public QObject {
    Q_OBJECT

    RegistroMessaggi registro_;
    SceltaFileScritta scelta_;
    QTemporaryDir cartella_;
    std::unique_ptr<FrmMain> f_;
    std::string eseguito_;

    std::string Percorso(const std::string& nome) const { return cartella_.path().toStdString() + "/" + nome; }

    std::string Salva(const std::string& nome) {
        const Esito e = SalvaArchivioSu(Percorso(nome));
        if (!e.ok) return "not saved: " + e.messaggio;
        return Leggi(Percorso(nome));
    }

    // "Apri" of the main window, the archive chosen in its dialog, the job
    // in memory not saved first.
    // Nothing is said but the question whether to save the job in memory
    // first; with `avvisi`, what else is said goes there.
    void Apri(const std::string& percorso, std::vector<std::string>* avvisi = nullptr) {
        scelta_.risposte.push_back(percorso);
        registro_.risposta = Risposta::No;
        registro_.messaggi.clear();
        Esegui(Id(Comando::Apri));
        QCOMPARE(Mod.NomeLavoro, percorso);
        for (const Messaggio& m : registro_.messaggi) {
            if (m.testo == "Vuoi salvare prima di aprire un altro lavoro?") continue;
            QVERIFY2(avvisi != nullptr, m.testo.c_str());
            avvisi->push_back(m.testo);
        }
        registro_.messaggi.clear();
    }

    // The stratigraphy editor opened by its command, `azione` done in it,
    // then closed.
    void Editor(const Azione& azione, Chiusura chiusura) {
        QVERIFY(EditorModale(f_.get(), [&](FrmStrat& w) {
            azione(w);
            Chiudi(w, chiusura);
        }));
    }

    // "Applica" with nothing typed in the property panel of the first element
    // of kind `genere`, filled as a click on the plan fills it.
    void ApplicaSenzaModifica(const std::string& genere) {
        Long el = 0;
        for (Long i = 1; i <= Mod.NumElementi && el == 0; ++i)
            if (Mod.Elementi[i].Genere() == genere) el = i;
        QVERIFY2(el > 0, genere.c_str());
        Esegui(Id(Comando::AcquisisciProprieta));
        Mod.ElementoCorrente = el;
        Altre().LeggiProp();
        Altre().DatiInfo();
        Altre().PannelloPropriet();
        QTRY_VERIFY(!f_->PropertyGrid1()->RicostruzioneInAttesa());
        QTest::mouseClick(f_->Command2(), Qt::LeftButton);
    }

    // Every window closed or confirmed without a change on the job now in
    // memory: each leaves the archive saved before it byte for byte, every
    // flag as it was, nothing said.
    void NessunaFinestraCambia(const std::string& prima) {
        const Flag flag = Flags();
        const std::pair<const char*, std::function<void()>> finestre[] = {
            {"editor, Esci", [&] { Editor([](FrmStrat&) {}, Chiusura::Esci); }},
            {"editor, Escape", [&] { Editor([](FrmStrat&) {}, Chiusura::Escape); }},
            {"Applica, beam", [&] { ApplicaSenzaModifica("TRV"); }},
            {"Applica, plinth", [&] { ApplicaSenzaModifica("PLN"); }},
            {"Applica, mat element", [&] { ApplicaSenzaModifica("PLT"); }},
            {"Applica, pile", [&] { ApplicaSenzaModifica("PAL"); }},
            {"Applica, pile cap", [&] { ApplicaSenzaModifica("PLP"); }},
        };
        for (const auto& [nome, finestra] : finestre) {
            registro_.messaggi.clear();
            finestra();
            QVERIFY2(Flags() == flag, nome);
            QVERIFY2(registro_.messaggi.empty(),
                     qPrintable(QString(nome) + ": " +
                                (registro_.messaggi.empty() ? QString()
                                                            : QString::fromStdString(registro_.messaggi[0].testo))));
            const std::string dopo = Salva("dopo.vtr");
            QVERIFY2(dopo == prima, qPrintable(QString(nome) + ": " + PrimaDifferenza(prima, dopo)));
        }
    }

    // After an open every element's copy of its stratigraphy's header is the
    // header the stratigraphy holds.
    static void CopieAllineate() {
        for (Long i = 1; i <= Mod.NumElementi; ++i) {
            const Stratigrafia& copia = Mod.Elementi[i].Strat;
            const Long pos = PosizioneStratigrafia(copia.Id);
            QVERIFY(pos >= 0);
            QVERIFY2(ConfrontaStratigrafie(copia, Mod.Stratigrafie[pos]), Mod.Elementi[i].Nome.rifilato().c_str());
        }
    }

private slots:
    void initTestCase() {
        QVERIFY(cartella_.isValid());
        AvviaLavoroEsempio(cartella_.path().toStdString(), registro_);
        // "Apri" as the program wires it, the dialog's choice scripted.
        CollegaLavoro([this] { return static_cast<QWidget*>(f_.get()); });
        ImpostaSceltaFile(&scelta_);
        registro_.risposta = Risposta::No;
        eseguito_ = Percorso("eseguito.vtr");
        const Esito salvato = SalvaArchivioSu(eseguito_);
        QVERIFY2(salvato.ok, salvato.messaggio.c_str());
    }
    void init() {
        ImpostaMessaggi(&registro_);
        f_ = std::make_unique<FrmMain>();
        f_->resize(1200, 800);
        f_->show();
        QVERIFY(QTest::qWaitForWindowExposed(f_.get()));
        Apri(eseguito_);
    }
    void cleanup() {
        f_.reset();
        Serv().MostraEditorStratigrafieModale = nullptr;
    }
    void cleanupTestCase() {
        ScollegaLavoro();
        ImpostaMessaggi(nullptr);
        Altre() = AltreFinestre{};
        Serv() = Servizi{};
        Mod = Modello{};
    }

    // A job edited in the stratigraphy editor, its runs made, saved; opened
    // again it saves the same bytes and no window finds a change on it.
    void sequenzaRiaperta_data() {
        QTest::addColumn<Azione>("modifica");
        QTest::addColumn<QString>("avviso");  // the editor's own warning at "Esci", "" none
        const QString riuniti = QStringLiteral(
            "I terreni uguali (stesso nome e stessi parametri) dell'archivio dei terreni delle seguenti "
            "stratigrafie sono stati riuniti in uno solo:\n%1");
        QTest::newRow("the new-soil button pressed twice") << Azione([](FrmStrat& w) {
            Mostra(w, kGhiaia);
            QTest::mouseClick(w.Command3(0), Qt::LeftButton);
            QTest::mouseClick(w.Command3(0), Qt::LeftButton);
        }) << riuniti.arg(kGhiaia);
        QTest::newRow("a soil copied and the copy given its soil's name") << Azione([](FrmStrat& w) {
            Mostra(w, kArgilla);
            ScegliTerreno(w, 1);
            const Long id = Mod.Stratigrafie[Mod.StratigrafiaCorrente].Id;
            const QString nome = QString::fromStdString(Mod.TerreniArchivio(id, 1).Nome.str());
            QTest::mouseClick(w.Command3(1), Qt::LeftButton);
            auto* p = w.Terreni()->Pannello();
            ScriviSopra(p->Text4(), nome);
            QTest::mouseClick(p->Command1(), Qt::LeftButton);
        }) << riuniti.arg(kArgilla);
        QTest::newRow("a stratigraphy renamed \"Ghiaia\" nord, a new soil") << Azione([](FrmStrat& w) {
            Mostra(w, kGhiaia);
            w.Combo1()->setEditText(QStringLiteral("\"Ghiaia\" nord"));
            w.Combo1_Validate();
            QCOMPARE(Mod.Stratigrafie[Mod.StratigrafiaCorrente].Nome.rifilato(), std::string("\"Ghiaia\" nord"));
            QTest::mouseClick(w.Command3(0), Qt::LeftButton);
        }) << QString();
        QTest::newRow("a water level of 5.1234567") << Azione([](FrmStrat& w) {
            Mostra(w, kArgilla);
            QVERIFY(w.Check3()->isChecked());
            ScriviSopra(w.Text2(), QStringLiteral("5.1234567"));
            QTest::keyClick(w.Text2(), Qt::Key_Return);
            QCOMPARE(Mod.Stratigrafie[Mod.StratigrafiaCorrente].QuotaFalda, 5.1234567f);
        }) << QString();
    }
    void sequenzaRiaperta() {
        QFETCH(Azione, modifica);
        QFETCH(QString, avviso);
        Editor(
            [&](FrmStrat& w) {
                modifica(w);
                registro_.messaggi.clear();
            },
            Chiusura::Esci);
        if (!avviso.isEmpty()) {
            QVERIFY(!registro_.messaggi.empty());
            QCOMPARE(QString::fromStdString(registro_.messaggi[0].testo), avviso);
        }
        registro_.risposta = Risposta::No;
        EseguiCalcoliEsempio();
        QCOMPARE(Flags(), (Flag{0, 1, 1, 0, 1, 1}));
        for (Long i = 1; i <= Mod.NumElementi; ++i) Mod.Elementi[i].Selezionato = 0;
        const std::string salvato = Salva("A.vtr");
        const Modello salvata = Mod;
        Apri(Percorso("A.vtr"));
        // Every text as it was saved: names and the soils' source names.
        QCOMPARE(Mod.NumStratigrafie, salvata.NumStratigrafie);
        for (Long j = 0; j < Mod.NumStratigrafie; ++j) {
            const Stratigrafia& s = Mod.Stratigrafie[j];
            QCOMPARE(s.Nome.str(), salvata.Stratigrafie[j].Nome.str());
            QCOMPARE(s.NumTerreni, salvata.Stratigrafie[j].NumTerreni);
            for (Long k = 1; k <= s.NumTerreni; ++k) {
                QCOMPARE(Mod.TerreniArchivio(s.Id, k).Nome.str(), salvata.TerreniArchivio(s.Id, k).Nome.str());
                QCOMPARE(Mod.OrigineTerreniArchivio(s.Id, k).str(), salvata.OrigineTerreniArchivio(s.Id, k).str());
            }
        }
        CopieAllineate();
        QCOMPARE(Flags(), (Flag{0, 1, 1, 0, 1, 1}));
        const std::string riletto = Salva("B.vtr");
        QVERIFY2(riletto == salvato, qPrintable(PrimaDifferenza(salvato, riletto)));
        NessunaFinestraCambia(salvato);
    }

    // A soil of the database left undrained with a friction angle (the
    // database window keeps its box open) and put on the gravel's first
    // layer: the runs made before the save give what the same runs give
    // after the open.
    void terrenoNonDrenatoConAttrito() {
        registro_.risposta = Risposta::No;
        // A new soil of the database, with the code after the last.
        const Long n = Mod.NumTerreniDatabase + 1;
        Mod.TerreniDatabase.ridimensionaConservando(n);
        Mod.NumTerreniDatabase = n;
        Terreno& d = Mod.TerreniDatabase[n];
        d = Mod.TerreniDatabase[1];
        d.Codice = n;
        d.Nome = "Argilla con attrito";
        d.Comportamento = 1;
        d.Phi = 30;
        d.Cu = 0.5f;
        Editor(
            [this, n](FrmStrat& w) {
                Mostra(w, kGhiaia);
                const EsitoAggiunta a = AggiungiTerrenoArchivio(n);
                QVERIFY(a.aggiunto);
                QVERIFY(AssegnaTerrenoStrato(1, a.posizione));
                const Long id = Mod.Stratigrafie[Mod.StratigrafiaCorrente].Id;
                QCOMPARE(Mod.Strati(id, 1).Terreno.Comportamento, Long{1});
                EditorStrat().Modificato = 1;
                registro_.messaggi.clear();
            },
            Chiusura::Esci);
        EseguiCalcoliEsempio();
        for (Long i = 1; i <= Mod.NumElementi; ++i) Mod.Elementi[i].Selezionato = 0;
        const std::string prima = Salva("A.vtr");
        Apri(Percorso("A.vtr"));
        EseguiCalcoliEsempio();
        const std::string dopo = Salva("B.vtr");
        QVERIFY2(dopo == prima, qPrintable(PrimaDifferenza(prima, dopo)));
    }

    // A soil of the database changed (the database window keeps its code,
    // which another stratigraphy's soil has) and put on the gravel's first
    // layer: the job saved opens with the codes it was saved with.
    void terrenoDelDatabaseModificato() {
        registro_.risposta = Risposta::No;
        QVERIFY(Mod.NumTerreniDatabase >= 1);
        Mod.TerreniDatabase[1].C += 0.05f;
        Editor(
            [this](FrmStrat& w) {
                Mostra(w, kGhiaia);
                const EsitoAggiunta a = AggiungiTerrenoArchivio(1);
                QVERIFY(a.aggiunto);
                QVERIFY(AssegnaTerrenoStrato(1, a.posizione));
                EditorStrat().Modificato = 1;
                registro_.messaggi.clear();
            },
            Chiusura::Esci);
        EseguiCalcoliEsempio();
        for (Long i = 1; i <= Mod.NumElementi; ++i) Mod.Elementi[i].Selezionato = 0;
        const std::string salvato = Salva("A.vtr");
        Apri(Percorso("A.vtr"));
        const std::string riletto = Salva("B.vtr");
        QVERIFY2(riletto == salvato, qPrintable(PrimaDifferenza(salvato, riletto)));
        NessunaFinestraCambia(salvato);
    }

    // The gravel's soil renamed "   Limo" in the panel (Applica, Esci) and the
    // runs made. The panel's Applica with nothing touched, then Esci, changes
    // nothing: the same archive, every result kept, nothing said. Saved and
    // opened again, the layer stands on the soil of the list: an edit of the
    // soil (angle of friction 38 -> 33, Applica, Esci) reaches the layer and
    // the runs, which find every soil.
    void terrenoRinominatoConSpaziIniziali() {
        registro_.risposta = Risposta::No;
        const auto applica = [](FrmStrat& w, const QString& nome, const QString& phi) {
            Mostra(w, kGhiaia);
            ScegliTerreno(w, 1);
            auto* p = w.Terreni()->Pannello();
            if (!nome.isEmpty()) ScriviSopra(p->Text4(), nome);
            if (!phi.isEmpty()) ScriviSopra(p->Text3(kCasellaPhi), phi);
            QTest::mouseClick(p->Command1(), Qt::LeftButton);
        };
        // The gravel's one layer stands on the gravel's one soil.
        Long id = 0;
        const auto legato = [&id] {
            QVERIFY(PosizioneDi(kGhiaia) >= 0);
            id = Mod.Stratigrafie[PosizioneDi(kGhiaia)].Id;
            QCOMPARE(Mod.Stratigrafie[PosizioneDi(kGhiaia)].NumStrati, Long{1});
            QVERIFY(ConfrontaTerreni(Mod.Strati(id, 1).Terreno, Mod.TerreniArchivio(id, 1)));
        };
        Editor([&](FrmStrat& w) { applica(w, QStringLiteral("   Limo"), QString()); }, Chiusura::Esci);
        legato();
        QCOMPARE(Mod.TerreniArchivio(id, 1).Nome.str(), Testo40("Limo").str());
        QCOMPARE(Mod.TerreniArchivio(id, 1).Phi, 38.0f);
        EseguiCalcoliEsempio();
        QCOMPARE(Flags(), (Flag{0, 1, 1, 0, 1, 1}));
        for (Long i = 1; i <= Mod.NumElementi; ++i) Mod.Elementi[i].Selezionato = 0;
        const std::string salvato = Salva("A.vtr");

        registro_.messaggi.clear();
        Editor([&](FrmStrat& w) { applica(w, QString(), QString()); }, Chiusura::Esci);
        QCOMPARE(Flags(), (Flag{0, 1, 1, 0, 1, 1}));
        QVERIFY2(registro_.messaggi.empty(), registro_.messaggi.empty() ? "" : registro_.messaggi[0].testo.c_str());
        const std::string confermato = Salva("confermato.vtr");
        QVERIFY2(confermato == salvato, qPrintable(PrimaDifferenza(salvato, confermato)));

        Apri(Percorso("A.vtr"));
        legato();
        Editor([&](FrmStrat& w) { applica(w, QString(), QStringLiteral("33")); }, Chiusura::Esci);
        legato();
        QCOMPARE(Mod.TerreniArchivio(id, 1).Phi, 33.0f);
        QCOMPARE(Mod.Strati(id, 1).Terreno.Phi, 33.0f);
        registro_.messaggi.clear();
        EseguiCalcoliEsempio();
        for (const Messaggio& m : registro_.messaggi)
            QVERIFY2(m.testo.find("non è tra i terreni") == std::string::npos, m.testo.c_str());
        QCOMPARE(Flags(), (Flag{0, 1, 1, 0, 1, 1}));
        // Saved and opened again: the layer's copy holds the edit as the list does.
        const std::string modificato = Salva("b1.vtr");
        Apri(Percorso("b1.vtr"));
        legato();
        QCOMPARE(Mod.Strati(id, 1).Terreno.Phi, 33.0f);
        const std::string riletto = Salva("b2.vtr");
        QVERIFY2(riletto == modificato, qPrintable(PrimaDifferenza(modificato, riletto)));
    }

    // Pile type 0, which archives of earlier versions may hold: every run
    // treats it as bored (2), and the open reads it so, with a notice; no
    // computed number moves.
    void tipoPaloZero() {
        registro_.risposta = Risposta::No;
        std::vector<Long> pali;
        for (Long i = 1; i <= Mod.NumElementi; ++i)
            if (Mod.Elementi[i].Genere() == "PAL" || Mod.Elementi[i].Genere() == "PLP") pali.push_back(i);
        QVERIFY(!pali.empty());
        for (Long i : pali) Mod.Elementi[i].TipoPalo = 2;
        EseguiCalcoliEsempio();
        const std::string trivellati = Salva("trivellati.vtr");
        for (Long i : pali) Mod.Elementi[i].TipoPalo = 0;
        (void)Salva("tipo_zero.vtr");
        std::vector<std::string> avvisi;
        Apri(Percorso("tipo_zero.vtr"), &avvisi);
        for (Long i : pali) QCOMPARE(Mod.Elementi[i].TipoPalo, Long{2});
        QCOMPARE(avvisi.size(), std::size_t{1});
        QVERIFY2(avvisi[0].find(QString::number(pali.size()).toStdString() +
                                " elementi a pali di tipologia 0 (archivio di una versione precedente) letti come "
                                "pali trivellati (tipologia 2)") != std::string::npos,
                 avvisi[0].c_str());
        EseguiCalcoliEsempio();
        const std::string riletto = Salva("riletto.vtr");
        QVERIFY2(riletto == trivellati, qPrintable(PrimaDifferenza(trivellati, riletto)));
    }

    // The archive a long random run left: saved by the program with two
    // equal soils in one stratigraphy, the elements' copies of its header
    // counting both. Opened, no window finds a change on it.
    void archivioConteggioTerreniSuperato() {
        const std::string copia = Percorso("conteggio_terreni_superato.vtr");
        std::error_code e;
        std::filesystem::copy_file(std::string(VANTORA_SORGENTI) + "/tests/data/archive/conteggio_terreni_superato.vtr",
                                   copia, std::filesystem::copy_options::overwrite_existing, e);
        QVERIFY(!e);
        Apri(copia);
        CopieAllineate();
        const Flag flag = Flags();
        QVERIFY(flag != (Flag{0, 0, 0, 0, 0, 0}));
        NessunaFinestraCambia(Salva("prima.vtr"));
    }
};

QTEST_MAIN(LavoroRiapertoTest)
#include "lavoro_riaperto_qtest.moc"
