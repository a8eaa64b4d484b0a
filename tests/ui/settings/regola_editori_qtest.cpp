// The windows that edit the job outside the settings dialogs, on the example
// job after the shallow bearing, the shallow settlements and the pile run,
// each against one rule: a cancel (the close box, Escape, "Annulla") leaves
// the job byte for byte (the archive saved after it is the one saved
// before); a confirm that changes nothing clears no flag and says nothing; a
// confirm that changes an input clears the families that input feeds, those
// done, with one warning naming them.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "app/run_calculation.h"
#include "app/startup.h"
#include "app/wiring.h"
#include "archive/save.h"
#include "archive/text_archive.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "core/settings.h"
#include "present/panels/pannello_proprieta.h"
#include "present/window/altre_finestre.h"
#include "present/window/comandi.h"
#include "present/window/esegui.h"
#include "present/window/stato_finestra.h"
#include "soils/soil_panel.h"
#include "soils/stratigraphy_editor.h"
#include "ui/editors/frm_strat.h"
#include "ui/editors/pannello_terreno_qt.h"
#include "ui/editors/terreni_editor.h"
#include "ui/main/frm_main.h"
#include "tests/ui/settings/lavoro_esempio_finestre.h"
#include "ui/settings/frm_caratt_pali.h"
#include "ui/settings/frm_comb.h"
#include "ui/settings/frm_pref_gen.h"
#include "ui/settings/frm_set_profonde.h"
#include "ui/settings/vantora_form2.h"
#include "ui/widgets/riquadro_retino.h"
#include "ui/widgets/albero_terreni.h"
#include "ui/widgets/casella_numerica.h"
#include "ui/widgets/griglia_proprieta.h"

using namespace vantora;
using namespace vantora::ui;
using namespace vantora::ui::test;

namespace {

Long ElementoDiNome(const std::string& nome) {
    for (Long i = 1; i <= Mod.NumElementi; ++i)
        if (Mod.Elementi[i].Nome.rifilato() == nome) return i;
    return 0;
}

// The thickness of the first layer of `nome` lessened by `meno` cm, typed
// and confirmed.
void Spessore(FrmStrat& w, const char* nome, Single meno) {
    Mostra(w, nome);
    const Long id = Mod.Stratigrafie[Mod.StratigrafiaCorrente].Id;
    const Single prima = Mod.Strati(id, 1).Spessore;
    w.Text1()->setText(QString::number(prima - meno, 'f', 2));
    w.Text1_KeyPress(13);
    QCOMPARE(Mod.Strati(id, 1).Spessore, prima - meno);
}

// Box `casella` of the soil of the first layer of `nome`, typed, left and
// applied in the soil panel.
void ParametroTerreno(FrmStrat& w, const char* nome, int casella, const QString& testo) {
    Mostra(w, nome);
    const Long id = Mod.Stratigrafie[Mod.StratigrafiaCorrente].Id;
    const Long codice = Mod.Strati(id, 1).Terreno.Codice;
    Long indice = 0;
    for (Long j = 1; j <= Mod.Stratigrafie[Mod.StratigrafiaCorrente].NumTerreni; ++j)
        if (Mod.TerreniArchivio(id, j).Codice == codice) indice = j;
    QVERIFY(indice > 0);
    w.TreeView1()->setCurrentItem(w.TreeView1()->NodoConIndice(indice + 1));
    w.TreeView1_MouseDown(1, 0, -1, -1);
    auto* p = w.Terreni()->Pannello();
    QVERIFY(p->Text3(casella)->isEnabled());
    const Terreno prima = Mod.TerreniArchivio(id, indice);
    p->Text3(casella)->setFocus(Qt::TabFocusReason);
    p->Text3(casella)->setText(testo);
    w.Text1()->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(p->Command1(), Qt::LeftButton);
    QVERIFY(!(Mod.TerreniArchivio(id, indice) == prima));
}

enum class Chiusura { Esci, Chiudi, Escape };

void Chiudi(FrmStrat& w, Chiusura c) {
    switch (c) {
        case Chiusura::Esci: w.CommandExit_Click(); break;
        case Chiusura::Chiudi: w.close(); break;
        case Chiusura::Escape: QTest::keyClick(&w, Qt::Key_Escape); break;
    }
}


// The way out of a window as the user takes it: the close box, Escape to
// the box that holds the focus, or a button.
void Esci(QWidget& w, Chiusura c, QAbstractButton* annulla = nullptr) {
    switch (c) {
        case Chiusura::Esci: QTest::mouseClick(annulla, Qt::LeftButton); break;
        case Chiusura::Chiudi: w.close(); break;
        case Chiusura::Escape: {
            QWidget* fuoco = QApplication::focusWidget();
            QTest::keyClick(fuoco && w.isAncestorOf(fuoco) ? fuoco : &w, Qt::Key_Escape);
            break;
        }
    }
}

// The layer of the shown stratigraphy under the pointer: the column pressed
// in the middle of layer k's band.
void ScegliStrato(FrmStrat& w, Long k) {
    const GeometriaColonna& g = w.Geometria();
    QVERIFY(k >= 1 && static_cast<std::size_t>(k) < g.tetto.size());
    const QPoint punto(w.Picture1()->width() / 2, static_cast<int>((g.tetto[k] + g.letto[k]) / 2));
    QTest::mouseClick(w.Picture1(), Qt::LeftButton, {}, punto);
    QCOMPARE(w.Label1()->text(), QStringLiteral("Strato n. %1").arg(k));
}

}  // namespace

Q_DECLARE_METATYPE(std::function<void(FrmStrat&)>)
Q_DECLARE_METATYPE(Chiusura)

class RegolaEditoriTest : public QObject {
    Q_OBJECT

    RegistroMessaggi registro_;
    QTemporaryDir cartella_;
    std::unique_ptr<FrmMain> f_;
    std::string eseguito_;  // the archive of the job with its results

    std::string Percorso(const char* nome) const { return cartella_.path().toStdString() + "/" + nome; }

    void Apri() {
        EsitoArchivio letto;
        LeggiArchivio(eseguito_, letto);
        QVERIFY2(letto.Completo(), letto.messaggio.c_str());
        StatoFinestra() = StatoFinestraPrincipale{};
        registro_.messaggi.clear();
    }
    std::string Salva(const char* nome) {
        const Esito e = SalvaArchivioSu(Percorso(nome));
        if (!e.ok) return "not saved: " + e.messaggio;
        return Leggi(Percorso(nome));
    }

private slots:
    void initTestCase() {
        QVERIFY(cartella_.isValid());
        AvviaLavoroEsempio(cartella_.path().toStdString(), registro_);
        registro_.risposta = Risposta::No;
        EseguiCalcoliEsempio();
        QCOMPARE(Flags(), (Flag{0, 1, 1, 0, 1, 1}));
        eseguito_ = Percorso("eseguito.vtr");
        const Esito salvato = SalvaArchivioSu(eseguito_);
        QVERIFY2(salvato.ok, salvato.messaggio.c_str());
        // In the example the beams, plinths and the mat stand on the clay,
        // the pile and the pile cap on the gravel.
        std::array<bool, 4> su{};  // clay shallow, clay piles, gravel shallow, gravel piles
        for (Long i = 1; i <= Mod.NumElementi; ++i) {
            const Elemento& el = Mod.Elementi[i];
            const bool pali = el.Genere() == "PAL" || el.Genere() == "PLP";
            if (el.Strat.Nome.rifilato() == kArgilla) su[pali ? 1 : 0] = true;
            if (el.Strat.Nome.rifilato() == kGhiaia) su[pali ? 3 : 2] = true;
        }
        QVERIFY((su == std::array<bool, 4>{true, false, false, true}));
    }
    void init() {
        ImpostaMessaggi(&registro_);
        Apri();
        CopiaLetta(false);
        f_ = std::make_unique<FrmMain>();
        f_->resize(1200, 800);
    }
    void cleanup() {
        f_.reset();
        Serv().MostraEditorStratigrafieModale = nullptr;
    }
    void cleanupTestCase() {
        ImpostaMessaggi(nullptr);
        Altre() = AltreFinestre{};
        Serv() = Servizi{};
        Mod = Modello{};
    }

    // The stratigraphy editor and its soil panel, opened from the main
    // window's command: an edit, then a way out.
    void editorStratigrafie_data() {
        QTest::addColumn<std::function<void(FrmStrat&)>>("modifica");
        QTest::addColumn<Chiusura>("chiusura");
        QTest::addColumn<Flag>("flag");  // after
        QTest::addColumn<QString>("avviso");  // "" none
        QTest::addColumn<bool>("comePrima");  // the archive saved afterwards is the one saved before
        const std::function<void(FrmStrat&)> niente = [](FrmStrat&) {};
        const std::function<void(FrmStrat&)> argilla = [](FrmStrat& w) { Spessore(w, kArgilla, 10); };
        const std::function<void(FrmStrat&)> ghiaia = [](FrmStrat& w) { Spessore(w, kGhiaia, 100); };
        const std::function<void(FrmStrat&)> attrito = [](FrmStrat& w) { ParametroTerreno(w, kGhiaia, kCasellaPhi, "35"); };
        const std::function<void(FrmStrat&)> pesoArgilla = [](FrmStrat& w) {
            ParametroTerreno(w, kArgilla, kCasellaGamma, "0.0025");
        };
        const Flag tutti{0, 1, 1, 0, 1, 1};
        const Flag superficiali{0, 0, 0, 0, 1, 1};
        const Flag pali{0, 1, 1, 0, 0, 0};
        const QString avvisoSup =
            "La variazione delle stratigrafie comporta l'annullamento dei calcoli di portanza delle fondazioni "
            "superficiali e sui cedimenti delle fondazioni superficiali eseguiti";
        const QString avvisoPali =
            "La variazione delle stratigrafie comporta l'annullamento dei calcoli di portanza e cedimenti dei pali "
            "eseguiti";
        QTest::newRow("nothing changed, Esci") << niente << Chiusura::Esci << tutti << QString() << true;
        QTest::newRow("nothing changed, close box") << niente << Chiusura::Chiudi << tutti << QString() << true;
        QTest::newRow("a layer of the clay, Esci") << argilla << Chiusura::Esci << superficiali << avvisoSup << false;
        QTest::newRow("a layer of the clay, close box") << argilla << Chiusura::Chiudi << tutti << QString() << true;
        QTest::newRow("a layer of the clay, Escape") << argilla << Chiusura::Escape << tutti << QString() << true;
        QTest::newRow("the gravel's layer 3000 -> 2900, Esci") << ghiaia << Chiusura::Esci << pali << avvisoPali << false;
        QTest::newRow("the gravel's layer 3000 -> 2900, close box")
            << ghiaia << Chiusura::Chiudi << tutti << QString() << true;
        QTest::newRow("soil panel, the gravel's friction angle 38 -> 35, Esci")
            << attrito << Chiusura::Esci << pali << avvisoPali << false;
        QTest::newRow("soil panel, the gravel's friction angle 38 -> 35, close box")
            << attrito << Chiusura::Chiudi << tutti << QString() << true;
        QTest::newRow("soil panel, the clay's weight, Esci")
            << pesoArgilla << Chiusura::Esci << superficiali << avvisoSup << false;
        QTest::newRow("soil panel, the clay's weight, close box")
            << pesoArgilla << Chiusura::Chiudi << tutti << QString() << true;
    }
    void editorStratigrafie() {
        QFETCH(std::function<void(FrmStrat&)>, modifica);
        QFETCH(Chiusura, chiusura);
        QFETCH(Flag, flag);
        QFETCH(QString, avviso);
        QFETCH(bool, comePrima);
        const std::string prima = Salva("prima.vtr");
        bool aperto = false;
        Serv().MostraEditorStratigrafieModale = [&] {
            FrmStrat w(f_.get());
            w.Form_Load();
            w.show();
            aperto = true;
            modifica(w);
            registro_.messaggi.clear();
            Chiudi(w, chiusura);
            QVERIFY(!w.isVisible());
        };
        Esegui(Id(Comando::Stratigrafia));
        QVERIFY(aperto);
        QCOMPARE(Flags(), flag);
        if (avviso.isEmpty()) {
            QVERIFY(registro_.messaggi.empty());
        } else {
            QCOMPARE(registro_.messaggi.size(), std::size_t{1});
            QCOMPARE(QString::fromStdString(registro_.messaggi[0].testo), avviso);
            QCOMPARE(registro_.messaggi[0].icona, Icona::Avviso);
        }
        QCOMPARE(Salva("dopo.vtr") == prima, comePrima);
    }

    // A thickness or a water level held with more decimals than the boxes
    // show (read from a file, or typed so): "Esci" with nothing typed
    // commits the boxes as they read, which is no change.
    void editorValoriConPiuDecimali_data() {
        QTest::addColumn<Single>("spessore");  // every first layer, 0 as read
        QTest::addColumn<Single>("falda");     // every water level, 0 as read
        QTest::newRow("thickness 350.04") << Single{350.04f} << Single{0};
        QTest::newRow("thickness 0.06, shown as 0.1") << Single{0.06f} << Single{0};
        QTest::newRow("water level 123.46") << Single{0} << Single{123.46f};
        QTest::newRow("both") << Single{1234.56f} << Single{77.77f};
    }
    void editorValoriConPiuDecimali() {
        QFETCH(Single, spessore);
        QFETCH(Single, falda);
        for (Long i = 0; i < Mod.NumStratigrafie; ++i) {
            Stratigrafia& s = Mod.Stratigrafie[i];
            if (spessore > 0) Mod.Strati(s.Id, 1).Spessore = spessore;
            if (falda > 0) s.QuotaFalda = falda;
            for (Long e = 1; e <= Mod.NumElementi; ++e)
                if (Mod.Elementi[e].Strat.Id == s.Id) Mod.Elementi[e].Strat = s;
        }
        const Flag flagPrima = Flags();
        const std::string prima = Salva("prima.vtr");
        for (Long i = 0; i < Mod.NumStratigrafie; ++i) {
            Serv().MostraEditorStratigrafieModale = [&] {
                FrmStrat w(f_.get());
                w.Form_Load();
                w.show();
                Mostra(w, Mod.Stratigrafie[i].Nome.rifilato().c_str());
                if (falda > 0) QVERIFY(w.Text2()->isEnabled());
                registro_.messaggi.clear();
                Chiudi(w, Chiusura::Esci);
                QVERIFY(!w.isVisible());
            };
            Esegui(Id(Comando::Stratigrafia));
            QVERIFY2(registro_.messaggi.empty(), registro_.messaggi.empty() ? "" : registro_.messaggi[0].testo.c_str());
            QCOMPARE(Flags(), flagPrima);
            QVERIFY(Salva("dopo.vtr") == prima);
        }
    }

    // Text typed into a box of the stratigraphy editor, committed with Enter
    // or only left there, then the close box or Escape, the editor opened
    // from the main window's command as the program opens it (modal): the
    // job is the one the window found, whatever box held the focus while
    // the window went away.
    void editorTestoAllaChiusura_data() {
        QTest::addColumn<Long>("modo");  // launch mode
        QTest::addColumn<std::function<void(FrmStrat&)>>("digita");
        QTest::addColumn<Chiusura>("chiusura");
        using Azione = std::function<void(FrmStrat&)>;
        const auto spessore = [](const QString& testo, bool invio, Long strato) -> Azione {
            return [testo, invio, strato](FrmStrat& w) {
                Mostra(w, kGhiaia);
                if (strato > 0) ScegliStrato(w, strato);
                Digita(w.Text1(), testo);
                if (!invio) return;
                QTest::keyClick(w.Text1(), Qt::Key_Return);
                // Enter commits while the window is open.
                const Long id = Mod.Stratigrafie[Mod.StratigrafiaCorrente].Id;
                QCOMPARE(Mod.Strati(id, strato > 0 ? strato : 1).Spessore, testo.toFloat());
            };
        };
        const Azione falda = [](FrmStrat& w) {
            Mostra(w, kGhiaia);
            QVERIFY(!w.Check3()->isChecked());
            QTest::mouseClick(w.Check3(), Qt::LeftButton);
            QVERIFY(w.Text2()->isEnabled());
            Digita(w.Text2(), QStringLiteral("200"));
        };
        const Azione falda_invio = [falda](FrmStrat& w) {
            falda(w);
            QTest::keyClick(w.Text2(), Qt::Key_Return);
        };
        const Azione terreno = [](FrmStrat& w) {
            Mostra(w, kGhiaia);
            QTest::mouseClick(w.Check3(), Qt::LeftButton);
            w.TreeView1()->setCurrentItem(w.TreeView1()->NodoConIndice(2));
            w.TreeView1_MouseDown(1, 0, -1, -1);
            auto* p = w.Terreni()->Pannello();
            QVERIFY(p->Text3(kCasellaE)->isEnabled());
            Digita(p->Text3(kCasellaE), QStringLiteral("2.75"));
        };
        const Azione sulColonna = [](FrmStrat& w) {
            Mostra(w, kGhiaia);
            Digita(w.Text1(), QStringLiteral("2500"));
            QTest::mouseMove(w.Picture1(), QPoint(w.Picture1()->width() / 2, 20));
        };
        QTest::newRow("thickness 2500 typed, Enter, close box") << Long{0} << spessore("2500", true, 0) << Chiusura::Chiudi;
        QTest::newRow("thickness 2222 typed, Enter, Escape") << Long{0} << spessore("2222", true, 0) << Chiusura::Escape;
        QTest::newRow("thickness 2500 typed, Escape") << Long{0} << spessore("2500", false, 0) << Chiusura::Escape;
        QTest::newRow("thickness 2500 typed, close box") << Long{0} << spessore("2500", false, 0) << Chiusura::Chiudi;
        QTest::newRow("launch mode 3, thickness typed, close box")
            << Long{3} << spessore("2500", false, 0) << Chiusura::Chiudi;
        QTest::newRow("launch mode 4, thickness typed, Escape")
            << Long{4} << spessore("2500", false, 0) << Chiusura::Escape;
        QTest::newRow("a layer chosen, 900 typed, close box") << Long{0} << spessore("900", false, 1) << Chiusura::Chiudi;
        QTest::newRow("a layer chosen, 900 typed, Enter, Escape")
            << Long{0} << spessore("900", true, 1) << Chiusura::Escape;
        QTest::newRow("thickness typed, the pointer over the column, close box")
            << Long{0} << sulColonna << Chiusura::Chiudi;
        QTest::newRow("groundwater ticked, 200 typed, close box") << Long{0} << falda << Chiusura::Chiudi;
        QTest::newRow("groundwater ticked, 200 typed, Escape") << Long{0} << falda << Chiusura::Escape;
        QTest::newRow("groundwater ticked, 200 typed, Enter, close box")
            << Long{0} << falda_invio << Chiusura::Chiudi;
        QTest::newRow("groundwater ticked, soil panel 2.75 typed, Escape") << Long{0} << terreno << Chiusura::Escape;
    }
    void editorTestoAllaChiusura() {
        QFETCH(Long, modo);
        QFETCH(std::function<void(FrmStrat&)>, digita);
        QFETCH(Chiusura, chiusura);
        ChiudiEditorConTesto(modo, digita, chiusura);
    }

    // The same on a job whose stratigraphies were all deleted and whose
    // calculations were run since, the elements on the blank header: the
    // editor starts a new stratigraphy as it opens; closing it puts the job
    // back with none, and every result stays.
    void editorSenzaStratigrafieAllaChiusura_data() {
        QTest::addColumn<std::function<void(FrmStrat&)>>("digita");
        QTest::addColumn<Chiusura>("chiusura");
        using Azione = std::function<void(FrmStrat&)>;
        const Azione niente = [](FrmStrat&) {};
        const Azione nomeTerreno = [](FrmStrat& w) {
            QTest::mouseClick(w.Command3(0), Qt::LeftButton);
            QVERIFY(w.Text4()->isEnabled());
            Digita(w.Text4(), QStringLiteral("abc"));
            QTest::keyClick(w.Text4(), Qt::Key_Return);
        };
        QTest::newRow("nothing typed, close box") << niente << Chiusura::Chiudi;
        QTest::newRow("a new archive soil named abc, Enter, close box") << nomeTerreno << Chiusura::Chiudi;
        QTest::newRow("a new archive soil named abc, Enter, Escape") << nomeTerreno << Chiusura::Escape;
    }
    void editorSenzaStratigrafieAllaChiusura() {
        QFETCH(std::function<void(FrmStrat&)>, digita);
        QFETCH(Chiusura, chiusura);
        Serv().MostraEditorStratigrafieModale = [] {
            Mod.NumStratigrafie = 0;
            Mod.Stratigrafie.ridimensiona(0);
        };
        Esegui(Id(Comando::Stratigrafia));
        QCOMPARE(Mod.NumStratigrafie, Long{0});
        QCOMPARE(Mod.Elementi[1].Strat.Nome.rifilato(), std::string());
        // Runs on no soil compute nothing and count as not done; the flags
        // are set as a run would, so that the close is seen to keep them.
        for (int tipo : {1, 2, 4}) (void)EseguiCalcolo(tipo);
        QVERIFY(Flags() == (Flag{}));
        Mod.FlagPortanzaSup = 1;
        Mod.FlagCedimentiSup = 1;
        Mod.FlagPortanzaPali = 1;
        QVERIFY(Flags() != (Flag{}));
        registro_.messaggi.clear();
        ChiudiEditorConTesto(3, digita, chiusura);
    }

private:
    // The editor opened from the main window's command as the program opens
    // it (modal), `digita` done in it, then the way out: the job and its
    // flags as the window found them, no family cleared.
    void ChiudiEditorConTesto(Long modo, const std::function<void(FrmStrat&)>& digita, Chiusura chiusura) {
        const Long modoPrima = Mod.ModoInterazione;
        Mod.ModoInterazione = modo;
        const Flag flagPrima = Flags();
        const std::string prima = Salva("prima.vtr");
        const bool chiuso = EditorModale(f_.get(), [&](FrmStrat& w) {
            digita(w);
            Esci(w, chiusura);
        });
        const std::string dopo = Salva("dopo.vtr");
        const Flag flagDopo = Flags();
        Mod.ModoInterazione = modoPrima;
        QVERIFY(chiuso);
        QCOMPARE(flagDopo, flagPrima);
        for (const Messaggio& m : registro_.messaggi)
            QVERIFY2(m.testo.find("annullamento") == std::string::npos, m.testo.c_str());
        QVERIFY(dopo == prima);
    }

private slots:
    // "Esci" with text typed and not committed in a box (pressed by code, as
    // a shortcut presses it, so that no box is left first): the text goes
    // into the stratigraphy shown, and the other stratigraphy is untouched.
    void editorEsciTestoDigitato_data() {
        QTest::addColumn<bool>("falda");
        QTest::newRow("thickness 2500 typed") << false;
        QTest::newRow("groundwater ticked, 200 typed") << true;
    }
    void editorEsciTestoDigitato() {
        QFETCH(bool, falda);
        const Long modoPrima = Mod.ModoInterazione;
        Mod.ModoInterazione = 0;
        const Long argilla = Mod.Stratigrafie[PosizioneDi(kArgilla)].Id;
        const Long ghiaia = Mod.Stratigrafie[PosizioneDi(kGhiaia)].Id;
        const Stratigrafia argillaPrima = Mod.Stratigrafie[PosizioneDi(kArgilla)];
        const Single stratoArgilla = Mod.Strati(argilla, 1).Spessore;
        Serv().MostraEditorStratigrafieModale = [&] {
            FrmStrat w(f_.get());
            w.Form_Load();
            QTimer::singleShot(0, &w, [&] {
                [&] {
                    w.activateWindow();
                    QVERIFY(QTest::qWaitForWindowActive(&w));
                    Mostra(w, kGhiaia);
                    if (falda) {
                        QTest::mouseClick(w.Check3(), Qt::LeftButton);
                        Digita(w.Text2(), QStringLiteral("200"));
                    } else {
                        Digita(w.Text1(), QStringLiteral("2500"));
                    }
                    w.CommandExit_Click();
                }();
                w.hide();
            });
            w.exec();
        };
        Esegui(Id(Comando::Stratigrafia));
        QCoreApplication::processEvents();
        Mod.ModoInterazione = modoPrima;
        const Stratigrafia& g = Mod.Stratigrafie[PosizioneDi(kGhiaia)];
        if (falda)
            QCOMPARE(g.QuotaFalda, Single{200});
        else
            QCOMPARE(Mod.Strati(ghiaia, 1).Spessore, Single{2500});
        QCOMPARE(Mod.Stratigrafie[PosizioneDi(kArgilla)].QuotaFalda, argillaPrima.QuotaFalda);
        QCOMPARE(Mod.Strati(argilla, 1).Spessore, stratoArgilla);
    }

    // The dialogs that edit the job, each kind of box they have changed by
    // the user (text typed and left there, typed and Enter, a check box
    // clicked, a list moved on), then the close box, Escape or "Annulla":
    // the job byte for byte as it was, no family cleared, nothing said.
    void dialoghiTestoAllaChiusura_data() {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<QString>("casella");
        QTest::addColumn<Chiusura>("chiusura");
        // Each window with the kinds of box it has.
        const std::vector<std::pair<const char*, std::vector<const char*>>> finestre{
            {"shallow settings", {"typed", "typed, Enter", "check box"}},
            {"pile settings", {"typed", "typed, Enter", "check box"}},
            {"combination choice", {"check box"}},
            {"pile characteristics", {"typed", "check box", "list"}},
            {"general preferences", {"check box", "list"}},
        };
        for (const auto& [f, caselle] : finestre)
            for (const char* c : caselle)
                for (Chiusura ch : {Chiusura::Chiudi, Chiusura::Escape, Chiusura::Esci}) {
                    // The pile characteristics have no Annulla.
                    if (ch == Chiusura::Esci && std::string(f) == "pile characteristics") continue;
                    const char* via = ch == Chiusura::Chiudi ? "close box" : ch == Chiusura::Escape ? "Escape" : "Annulla";
                    QTest::addRow("%s, %s, %s", f, c, via) << QString(f) << QString(c) << ch;
                }
    }
    void dialoghiTestoAllaChiusura() {
        QFETCH(QString, finestra);
        QFETCH(QString, casella);
        QFETCH(Chiusura, chiusura);
        const Flag flagPrima = Flags();
        const std::string prima = Salva("prima.vtr");
        QPointer<QDialog> d;
        QAbstractButton* annulla = nullptr;
        if (finestra == "shallow settings") {
            auto* w = new VantoraForm2(f_.get());
            annulla = w->Command3;
            d = w;
        } else if (finestra == "pile settings") {
            auto* w = new FrmSetProfonde(f_.get());
            annulla = w->Command1[2];
            d = w;
        } else if (finestra == "combination choice") {
            FrmComb::Mostra(f_.get());
            auto* w = FrmComb::Aperta();
            annulla = w->Command4;
            d = w;
        } else if (finestra == "pile characteristics") {
            auto* w = new FrmCarattPali(f_.get());
            w->ClickGriglia(1);
            d = w;
        } else {
            auto* w = new FrmPrefGen(f_.get());
            annulla = w->Command1[2];
            d = w;
        }
        QVERIFY(d);
        d->show();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        // The first box of the kind the user can reach.
        const auto raggiungibile = [&](QWidget* c) { return c->isEnabled() && c->isVisibleTo(d); };
        bool trovata = false;
        if (casella.startsWith("typed")) {
            // Enter is the box's own in a numeric box; in a plain one it
            // presses the window's first button, its OK.
            const bool invio = casella.endsWith("Enter");
            for (QLineEdit* c : d->findChildren<QLineEdit*>()) {
                if (!raggiungibile(c) || c->isReadOnly() || qobject_cast<QComboBox*>(c->parentWidget())) continue;
                if (invio && !qobject_cast<widgets::CasellaNumerica*>(c)) continue;
                Digita(c, QStringLiteral("7"));
                if (invio) QTest::keyClick(c, Qt::Key_Return);
                QVERIFY(d->isVisible());
                trovata = true;
                break;
            }
        } else if (casella == "check box") {
            for (QCheckBox* c : d->findChildren<QCheckBox*>()) {
                if (!raggiungibile(c)) continue;
                QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(4, c->height() / 2));
                trovata = true;
                break;
            }
        } else {
            for (QComboBox* c : d->findChildren<QComboBox*>()) {
                if (!raggiungibile(c) || c->count() < 2) continue;
                c->setFocus(Qt::TabFocusReason);
                QTest::keyClick(c, c->currentIndex() + 1 < c->count() ? Qt::Key_Down : Qt::Key_Up);
                trovata = true;
                break;
            }
        }
        if (!trovata) delete d.data();
        QVERIFY2(trovata, "no box of this kind");
        if (d && d->isVisible()) Esci(*d, chiusura, annulla);
        QVERIFY(d == nullptr || !d->isVisible());
        QCoreApplication::processEvents();
        if (d != nullptr && !d->testAttribute(Qt::WA_DeleteOnClose)) delete d.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(Flags(), flagPrima);
        for (const Messaggio& m : registro_.messaggi)
            QVERIFY2(m.testo.find("annullamento") == std::string::npos, m.testo.c_str());
        QVERIFY(Salva("dopo.vtr") == prima);
    }

    // The property panel of plinth 11: "Applica" with nothing changed and
    // with another depth.
    void pannelloProprieta_data() {
        QTest::addColumn<QString>("profondita");  // "" nothing typed
        QTest::addColumn<Flag>("flag");
        QTest::addColumn<int>("messaggi");
        QTest::newRow("nothing changed") << QString() << Flag{0, 1, 1, 0, 1, 1} << 0;
        QTest::newRow("the same depth typed") << QStringLiteral("same") << Flag{0, 1, 1, 0, 1, 1} << 0;
        // Launch mode 3's own note first, then the families.
        QTest::newRow("another depth") << QStringLiteral("+10") << Flag{0, 0, 0, 0, 1, 1} << 2;
    }
    void pannelloProprieta() {
        QFETCH(QString, profondita);
        QFETCH(Flag, flag);
        QFETCH(int, messaggi);
        const Long el = ElementoDiNome("Plinto n.  11");
        QVERIFY(el > 0);
        const std::string prima = Salva("prima.vtr");
        Esegui(Id(Comando::AcquisisciProprieta));
        Mod.ElementoCorrente = el;
        Altre().LeggiProp();
        Altre().PannelloPropriet();
        if (!profondita.isEmpty()) {
            const Single q = Mod.Elementi[el].QuotaBase + (profondita == "same" ? 0.0f : 10.0f);
            std::string t = QString::number(q, 'f', 2).toStdString();
            ConvalidaVoce(2, t);
        }
        registro_.messaggi.clear();
        QTest::mouseClick(f_->Command2(), Qt::LeftButton);
        QCOMPARE(Flags(), flag);
        QCOMPARE(static_cast<int>(registro_.messaggi.size()), messaggi);
        if (messaggi == 0) {
            QVERIFY(Salva("dopo.vtr") == prima);
        } else {
            QCOMPARE(QString::fromStdString(registro_.messaggi.back().testo),
                     QString("La variazione delle propriet\u00e0 dell'elemento comporta l'annullamento dei calcoli di "
                             "portanza delle fondazioni superficiali e sui cedimenti delle fondazioni superficiali "
                             "eseguiti"));
        }
    }

    // "Applica" on every element of a kind, through the panel as the plan's
    // click fills it, with nothing typed or after a word the grid refused:
    // the archive composed afterwards is the one composed before, byte for
    // byte, every flag as it was, nothing said (the refusal's own message
    // aside).
    void pannelloProprietaSenzaModifica_data() {
        QTest::addColumn<QString>("genere");
        QTest::addColumn<bool>("parola");  // a word typed into the depth and refused first
        for (const char* genere : {"TRV", "PLN", "PLT", "PAL", "PLP"})
            for (const bool parola : {false, true})
                QTest::addRow("%s, %s", genere, parola ? "after a refused word" : "nothing typed")
                    << QString::fromLatin1(genere) << parola;
    }
    void pannelloProprietaSenzaModifica() {
        QFETCH(QString, genere);
        QFETCH(bool, parola);
        f_->show();
        QVERIFY(QTest::qWaitForWindowExposed(f_.get()));
        Esegui(Id(Comando::AcquisisciProprieta));
        f_->Ridisponi();
        std::string prima;
        QVERIFY(ComponiArchivio(prima).ok);
        const Flag flagPrima = Flags();
        int elementi = 0;
        for (Long el = 1; el <= Mod.NumElementi; ++el) {
            if (QString::fromStdString(Mod.Elementi[el].Genere()) != genere) continue;
            ++elementi;
            const QByteArray nome = QByteArray::fromStdString(Mod.Elementi[el].Nome.rifilato());
            Mod.ElementoCorrente = el;
            Altre().LeggiProp();
            Altre().DatiInfo();
            Altre().PannelloPropriet();
            Altre().GraficoStratigrafia(Mod.Elementi[el].Tipo.str());
            QTRY_VERIFY(!f_->PropertyGrid1()->RicostruzioneInAttesa());
            if (parola) {
                widgets::GrigliaProprieta& g = *f_->PropertyGrid1();
                const widgets::VoceGriglia v = g.Voce(2);
                QVERIFY(v);
                g.setFocus();
                g.setCurrentIndex(v.Indice());
                auto* editore = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                QVERIFY2(editore != nullptr, nome.constData());
                editore->selectAll();
                QTest::keyClicks(editore, QStringLiteral("abc"));
                QTest::keyClick(editore, Qt::Key_Return);
                QTRY_COMPARE(registro_.messaggi.size(), std::size_t{1});
                QVERIFY(registro_.messaggi[0].testo.find("abc") != std::string::npos);
            }
            registro_.messaggi.clear();
            QTest::mouseClick(f_->Command2(), Qt::LeftButton);
            QVERIFY2(Flags() == flagPrima, nome.constData());
            QVERIFY2(registro_.messaggi.empty(), registro_.messaggi.front().testo.c_str());
            std::string dopo;
            QVERIFY(ComponiArchivio(dopo).ok);
            if (dopo != prima) {
                std::size_t i = 0;
                while (i < dopo.size() && i < prima.size() && dopo[i] == prima[i]) ++i;
                const std::size_t da = prima.rfind('\n', i) == std::string::npos ? 0 : prima.rfind('\n', i) + 1;
                QFAIL(qPrintable(QStringLiteral("%1: the archive changed at \"%2\"")
                                     .arg(QString::fromLatin1(nome), QString::fromStdString(prima.substr(da, 120)))));
            }
        }
        QVERIFY(elementi > 0);
    }

    // The general preferences: a black background and the default colours,
    // then a way out without "OK".
    void preferenze_data() {
        QTest::addColumn<Chiusura>("chiusura");
        QTest::newRow("Annulla") << Chiusura::Esci;
        QTest::newRow("close box") << Chiusura::Chiudi;
        QTest::newRow("Escape") << Chiusura::Escape;
    }
    void preferenze() {
        QFETCH(Chiusura, chiusura);
        Imp.SfondoChiaro = 1;
        Imp.ColoreSfondo = 0xFFFFFF;
        Imp.ColoreElementi = 12345;
        const Impostazioni imp = Imp;
        const std::string prima = Salva("prima.vtr");
        FrmPrefGen p(f_.get());
        p.show();
        QTest::mouseClick(p.Option5[0], Qt::LeftButton);  // "Nero"
        QCOMPARE(Imp.ColoreSfondo, Long{0});
        QTest::mouseClick(p.Command3, Qt::LeftButton);  // "Colori default"
        QVERIFY(Imp.ColoreElementi != 12345);
        switch (chiusura) {
            case Chiusura::Esci: QTest::mouseClick(p.Command1[2], Qt::LeftButton); break;
            case Chiusura::Chiudi: p.close(); break;
            case Chiusura::Escape: QTest::keyClick(&p, Qt::Key_Escape); break;
        }
        QVERIFY(!p.isVisible());
        QCOMPARE(Imp.ColoreSfondo, imp.ColoreSfondo);
        QCOMPARE(Imp.SfondoChiaro, imp.SfondoChiaro);
        QCOMPARE(Imp.ColoreElementi, imp.ColoreElementi);
        QCOMPARE(Imp.ColoreGruppiPali, imp.ColoreGruppiPali);
        QVERIFY(Salva("dopo.vtr") == prima);
        QCOMPARE(Flags(), (Flag{0, 1, 1, 0, 1, 1}));
        QVERIFY(registro_.messaggi.empty());
    }
};

QTEST_MAIN(RegolaEditoriTest)
#include "regola_editori_qtest.moc"
