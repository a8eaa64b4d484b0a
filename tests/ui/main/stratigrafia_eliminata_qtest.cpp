// The property panel of the example job when the stratigraphy its element
// stands on is deleted in the stratigraphy editor: plinth 11 is given
// "Ghiaia senza falda" and applied, the stratigraphy is deleted, and the
// panel, its list, its summary and its column come back from the
// stratigraphies that exist and from the element as reassigned; "Applica",
// the bearing run and the saved archive all see the first stratigraphy.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>

#include "app/run_calculation.h"
#include "app/startup.h"
#include "app/wiring.h"
#include "archive/save.h"
#include "archive/text_archive.h"
#include "core/lists.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "present/panels/pannello_proprieta.h"
#include "present/panels/testi_elemento.h"
#include "present/window/altre_finestre.h"
#include "present/window/comandi.h"
#include "present/window/esegui.h"
#include "present/window/stato_finestra.h"
#include "soils/stratigraphy_editor.h"
#include "ui/main/frm_main.h"
#include "ui/planview/riquadro.h"
#include "ui/widgets/griglia_proprieta.h"
#include "ui/widgets/rich_text.h"

using namespace vantora;
using namespace vantora::ui;
using namespace vantora::widgets;

namespace {

constexpr const char* kPrima = "Argilla su sabbia con falda";
constexpr const char* kGhiaia = "Ghiaia senza falda";

Long ElementoDiNome(const std::string& nome) {
    for (Long i = 1; i <= Mod.NumElementi; ++i)
        if (Mod.Elementi[i].Nome.rifilato() == nome) return i;
    return 0;
}

// What the plan view's click with the acquire tool does.
void Acquisisci(Long el) {
    Mod.ElementoCorrente = el;
    Altre().LeggiProp();
    Altre().DatiInfo();
    Altre().PannelloPropriet();
    Altre().GraficoStratigrafia(Mod.Elementi[el].Tipo.str());
}

QStringList VociLista(GrigliaProprieta& g) {
    QStringList voci;
    for (const auto& [didascalia, numero] : g.Voce(1).VociLista()) voci << didascalia;
    return voci;
}

}  // namespace

class StratigrafiaEliminataTest : public QObject {
    Q_OBJECT

    RegistroMessaggi registro_;
    QTemporaryDir cartella_;
    std::unique_ptr<FrmMain> f_;

    GrigliaProprieta& Griglia() { return *f_->PropertyGrid1(); }
    QImage Colonna() {
        auto* r = static_cast<pianta::RiquadroPianta*>(f_->PictureGraf());
        r->Superficie_().Termina();
        return r->Superficie_().Immagine().copy();
    }

private slots:
    void initTestCase() {
        QVERIFY(cartella_.isValid());
        const std::string esempio = qEnvironmentVariable("VANTORA_TEST_DATA").toStdString() + "/../../data/examples";
        std::error_code e;
        std::filesystem::copy(esempio, cartella_.path().toStdString() + "/lavoro",
                              std::filesystem::copy_options::recursive, e);
        QVERIFY(!e);
    }

    void init() {
        ImpostaMessaggi(&registro_);
        registro_.messaggi.clear();
        CollegaTuttiServizi();
        Serv().MostraFinestraPrincipale = [] {};
        Serv().ImpostaTitoloFinestra = [](const std::string&) {};
        if (!Serv().Bordi) Serv().Bordi = [] {};
        const StatoAvvio s = Main(("inter_geot" + cartella_.path() + "/lavoro/Esempio_data/geo/").toStdString());
        QVERIFY(s.ok());
        QCOMPARE(Mod.NumStratigrafie, 2);
        StatoFinestra() = StatoFinestraPrincipale{};
        CopiaLetta(false);
        f_ = std::make_unique<FrmMain>();
        f_->resize(1200, 800);
        StatoFinestra().StatoPannello = 8;
        StatoFinestra().ModoMouse = 124;
        f_->show();
        QVERIFY(QTest::qWaitForWindowExposed(f_.get()));
        f_->Ridisponi();
        QApplication::processEvents();
    }
    void cleanup() {
        f_.reset();
        ImpostaMessaggi(nullptr);
        Altre() = AltreFinestre{};
        Serv() = Servizi{};
        Mod = Modello{};
    }

    void pannelloDopoLEliminazione() {
        const Long el = ElementoDiNome("Plinto n.  11");
        QVERIFY(el > 0);
        QCOMPARE(Mod.Elementi[el].Strat.Nome.rifilato(), std::string(kPrima));

        // Plinth 11 on the gravel, applied.
        Acquisisci(el);
        QCOMPARE(VociLista(Griglia()), (QStringList{QStringLiteral("01) ") + kPrima, QStringLiteral("02) ") + kGhiaia}));
        Griglia().setFocus();
        Griglia().setCurrentIndex(Griglia().Voce(1).Indice());
        QApplication::processEvents();
        auto* lista = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(lista != nullptr);
        lista->setCurrentIndex(1);
        emit lista->activated(1);
        QApplication::processEvents();
        QTest::mouseClick(f_->Command2(), Qt::LeftButton);
        QCOMPARE(Mod.Elementi[el].Strat.Nome.rifilato(), std::string(kGhiaia));
        QCOMPARE(Mod.Elementi[el].Strat.QuotaFalda, -1.0f);  // the gravel's header, not the clay's
        QCOMPARE(Mod.Elementi[el].Strat.NumStrati, Mod.Stratigrafie[1].NumStrati);
        registro_.messaggi.clear();  // the warning of launch mode 3

        // The editor deletes the gravel, as its delete command does.
        Serv().MostraEditorStratigrafieModale = [] {
            for (Long p = 0; p < Mod.NumStratigrafie; ++p)
                if (Mod.Stratigrafie[p].Nome.rifilato() == kGhiaia) (void)CancellaElementoMatrice(p);
        };
        Esegui(Id(Comando::Stratigrafia));
        QCOMPARE(Mod.NumStratigrafie, 1);
        QCOMPARE(registro_.messaggi.size(), std::size_t{1});
        const std::string avviso = registro_.messaggi[0].testo;
        QVERIFY2(avviso.find(std::string("alla stratigrafia \"") + kPrima + "\":") != std::string::npos, avviso.c_str());
        QVERIFY2(avviso.find("Plinto n.  11") != std::string::npos, avviso.c_str());

        // The panel as a fresh acquisition of the reassigned element shows it.
        QCOMPARE(VociLista(Griglia()), QStringList{QStringLiteral("01) ") + kPrima});
        QCOMPARE(Griglia().Voce(1).Testo(), QStringLiteral("01) ") + kPrima);
        QCOMPARE(Mod.CopiaElemento.Strat.Nome.rifilato(), std::string(kPrima));
        const std::string riassunto = f_->RichTextBox1()->RTF();
        const QString letto = f_->RichTextBox1()->toPlainText();
        QVERIFY2(letto.contains(kPrima) && !letto.contains(kGhiaia), qPrintable(letto));
        const QImage colonna = Colonna();
        Acquisisci(el);
        QCOMPARE(f_->RichTextBox1()->RTF(), riassunto);
        QCOMPARE(Colonna(), colonna);
        QCOMPARE(VociLista(Griglia()), QStringList{QStringLiteral("01) ") + kPrima});

        // "Applica" keeps it there; the bearing run reads the clay over sand.
        QTest::mouseClick(f_->Command2(), Qt::LeftButton);
        QCOMPARE(Mod.Elementi[el].Strat.Id, Mod.Stratigrafie[0].Id);
        QCOMPARE(Mod.Elementi[el].Strat.Nome.rifilato(), std::string(kPrima));
        registro_.risposta = Risposta::No;
        const EsitoEsecuzioneCalcolo r = EseguiCalcolo(1);
        QVERIFY(r.disponibile && !r.arrestato && !r.erroreTrappato);
        QCOMPARE(Mod.FlagPortanzaSup, 1);
        // On the gravel the plinth's ratio is 0.162; on the clay, 0.863.
        QVERIFY2(std::fabs(Mod.Elementi[el].RapportoPortanza - 0.863f) < 0.0005f,
                 qPrintable(QString::number(Mod.Elementi[el].RapportoPortanza)));

        // The saved archive puts the element on the stratigraphy the message
        // named.
        const std::string archivio = cartella_.path().toStdString() + "/salvato.vtr";
        const Esito salvato = SalvaArchivioSu(archivio);
        QVERIFY2(salvato.ok, salvato.messaggio.c_str());
        f_.reset();
        registro_.messaggi.clear();
        EsitoArchivio letto2;
        LeggiArchivio(archivio, letto2);
        QVERIFY2(letto2.Completo(), letto2.messaggio.c_str());
        QVERIFY(registro_.messaggi.empty());
        const Long riletto = ElementoDiNome("Plinto n.  11");
        QVERIFY(riletto > 0);
        const Long pos = PosizioneStratigrafia(Mod.Elementi[riletto].Strat.Id);
        QVERIFY(pos >= 0);
        QCOMPARE(Mod.Stratigrafie[pos].Nome.rifilato(), std::string(kPrima));
        QCOMPARE(Mod.Elementi[riletto].Strat.Nome.rifilato(), std::string(kPrima));
        QCOMPARE(Mod.FlagPortanzaSup, 1);
        QVERIFY(std::fabs(Mod.Elementi[riletto].RapportoPortanza - 0.863f) < 0.0005f);
    }

    void vistaEPannelloDaOgniStato_data() {
        QTest::addColumn<QList<int>>("comandi");  // run in order, after the bearing run
        QTest::addColumn<bool>("acquisisci");     // plinth 11 clicked after the first command
        QTest::addColumn<bool>("vistaRisultati");
        const int portanza = static_cast<int>(Id(Comando::PortanzaSupMassimo));
        const int proprieta = static_cast<int>(Id(Comando::AcquisisciProprieta));
        const int informazioni = static_cast<int>(Id(Comando::InformazioniElemento));
        QTest::newRow("model") << QList<int>{} << false << false;
        QTest::newRow("bearing view") << QList<int>{portanza} << false << true;
        QTest::newRow("property tool") << QList<int>{proprieta} << true << false;
        QTest::newRow("property tool, then bearing view") << QList<int>{proprieta, portanza} << true << true;
        QTest::newRow("information tool") << QList<int>{informazioni} << true << false;
        QTest::newRow("information tool, then bearing view") << QList<int>{informazioni, portanza} << true << true;
    }

    // The editor deletes the stratigraphy plinth 11 stands on while the
    // window is in each state; then the property tool is taken up again.
    void vistaEPannelloDaOgniStato() {
        QFETCH(QList<int>, comandi);
        QFETCH(bool, acquisisci);
        QFETCH(bool, vistaRisultati);
        const Long el = ElementoDiNome("Plinto n.  11");
        QVERIFY(el > 0);
        f_->Carica();  // the plan view, the result texts and maps, the ribbon
        StatoFinestra().StatoPannello = 0;
        StatoFinestra().ModoMouse = 0;
        f_->Ridisponi();
        registro_.risposta = Risposta::No;
        const EsitoEsecuzioneCalcolo r = EseguiCalcolo(1);
        QVERIFY(r.disponibile && !r.arrestato && !r.erroreTrappato);
        QCOMPARE(Mod.FlagPortanzaSup, 1);
        // The plinth read into the property panel (the information tool only
        // shows it: the panel reads no element then).
        bool letto = false;
        for (qsizetype i = 0; i < comandi.size(); ++i) {
            Esegui(comandi[i]);
            if (i == 0 && acquisisci) {
                if (StatoFinestra().StatoPannello == 7) {
                    StatoFinestra().ElementoInformazioni = el;
                    Altre().StampaINFO();
                    Altre().GraficoInformazioni();
                } else {
                    Acquisisci(el);
                    letto = true;
                }
            }
        }
        QApplication::processEvents();
        const auto testo = [this] { return f_->RichTextBox1()->toPlainText(); };
        if (vistaRisultati) {
            QVERIFY(StatoFinestra().TipoVista != 0);
            QVERIFY2(testo().contains(QStringLiteral("0.863")), qPrintable(testo()));
        }

        registro_.messaggi.clear();
        Serv().MostraEditorStratigrafieModale = [] {
            for (Long p = 0; p < Mod.NumStratigrafie; ++p)
                if (Mod.Stratigrafie[p].Nome.rifilato() == kPrima) (void)CancellaElementoMatrice(p);
        };
        Esegui(Id(Comando::Stratigrafia));
        QCOMPARE(Mod.NumStratigrafie, 1);
        QCOMPARE(Mod.FlagPortanzaSup, 0);
        QCOMPARE(Mod.Elementi[el].Strat.Nome.rifilato(), std::string(kGhiaia));

        // No view of the cleared results, not even after a resize.
        QCOMPARE(StatoFinestra().TipoVista, Integer{0});
        f_->resize(1100, 760);
        QApplication::processEvents();
        QCOMPARE(StatoFinestra().TipoVista, Integer{0});
        if (vistaRisultati) QVERIFY2(!testo().contains(QStringLiteral("0.863")), qPrintable(testo()));

        // The property tool taken up (again): the grid offers the gravel only.
        if (StatoFinestra().StatoPannello != 8) Esegui(Id(Comando::AcquisisciProprieta));
        QCOMPARE(StatoFinestra().StatoPannello, Integer{8});
        QApplication::processEvents();
        if (letto) {
            QCOMPARE(VociLista(Griglia()), QStringList{QStringLiteral("01) ") + kGhiaia});
            QCOMPARE(Griglia().Voce(1).Testo(), QStringLiteral("01) ") + kGhiaia);
            // "Applica" leaves the element on the stratigraphy the grid shows.
            QTest::mouseClick(f_->Command2(), Qt::LeftButton);
            QCOMPARE(Mod.Elementi[el].Strat.Id, Mod.Stratigrafie[0].Id);
            QCOMPARE(Mod.Elementi[el].Strat.Nome.rifilato(), std::string(kGhiaia));
        } else {
            // No element read: nothing to offer.
            QVERIFY(Griglia().Categorie().empty());
        }
        // Clicked afresh, the plinth shows the same.
        Acquisisci(el);
        QCOMPARE(VociLista(Griglia()), QStringList{QStringLiteral("01) ") + kGhiaia});
    }

    // The stratigraphy of an unapplied choice deleted: the copy goes back to
    // the element's own stratigraphy, and "Applica" leaves the element on it.
    void sceltaNonApplicataEliminata() {
        const Long el = ElementoDiNome("Plinto n.  11");
        QVERIFY(el > 0);
        Acquisisci(el);
        QCOMPARE(CambiaVoce(1, 1), DopoModifica::Aggiorna);
        QCOMPARE(Mod.CopiaElemento.Strat.Nome.rifilato(), std::string(kGhiaia));
        Mod.CopiaElemento.QuotaBase = 140;  // an edit not yet applied stays
        Serv().MostraEditorStratigrafieModale = [] { (void)CancellaElementoMatrice(1); };
        Esegui(Id(Comando::Stratigrafia));
        QCOMPARE(Mod.NumStratigrafie, 1);
        QCOMPARE(VociLista(Griglia()), QStringList{QStringLiteral("01) ") + kPrima});
        QCOMPARE(Mod.CopiaElemento.Strat.Id, Mod.Stratigrafie[0].Id);
        QCOMPARE(Griglia().Voce(2).Testo(), QStringLiteral("140.00"));
        QTest::mouseClick(f_->Command2(), Qt::LeftButton);
        QCOMPARE(Mod.Elementi[el].Strat.Id, Mod.Stratigrafie[0].Id);
        QCOMPARE(Mod.Elementi[el].QuotaBase, 140.0f);
    }
};

QTEST_MAIN(StratigrafiaEliminataTest)
#include "stratigrafia_eliminata_qtest.moc"
