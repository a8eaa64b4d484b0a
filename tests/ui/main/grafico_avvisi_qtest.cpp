// The soil column of the side panels on an element whose bearing capacity
// traps an overflow: the example job with the stratigraphy of plinths 11
// and 12 from tests/data/exchange/stra/portanza_overflow_88_gradi.geo, its
// soils drained at 88 degrees on a 100 m first layer (the failure wedge
// stays inside it; Nq, about 1e47, does not fit single precision). The column is drawn again at every click and every
// resize of the window; its box is said once per element and state of the
// job, and again after a change of what the column reads.
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>

#include "app/startup.h"
#include "app/wiring.h"
#include "core/lists.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "core/settings.h"
#include "present/panels/grafico_stratigrafia.h"
#include "present/panels/pannello_proprieta.h"
#include "present/panels/testi_elemento.h"
#include "present/window/altre_finestre.h"
#include "present/planview/stato.h"
#include "present/planview/vista.h"
#include "present/window/stato_finestra.h"
#include "tests/ui/main/sessione_desktop.h"
#include "tests/ui/settings/lavoro_esempio_finestre.h"
#include "ui/editors/frm_strat.h"
#include "ui/editors/pannello_terreno_qt.h"
#include "ui/editors/terreni_editor.h"
#include "ui/widgets/albero_terreni.h"
#include "ui/planview/riquadro.h"

using namespace vantora;
using namespace vantora::ui;

namespace {

const std::string kErrore = "Error Portanza I-esima - 6\r\nOverflow";

Long ElementoDiNome(const std::string& nome) {
    for (Long i = 1; i <= Mod.NumElementi; ++i)
        if (Mod.Elementi[i].Nome.rifilato() == nome) return i;
    return 0;
}

}  // namespace

class GraficoAvvisiTest : public QObject {
    Q_OBJECT

    QTemporaryDir cartella_;
    std::unique_ptr<SessioneDesktop> sessione_;
    FrmMain* f_ = nullptr;

    // The acquire tool's click on the plan view at the element's centre.
    void Clicca(Long el) {
        QWidget* v = f_->Picture1();
        const QPointF p(pianta::XVideo(Mod.Elementi[el].XC), pianta::YVideo(Mod.Elementi[el].YC));
        QMouseEvent muovi(QEvent::MouseMove, p, v->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v, &muovi);
        QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, p.toPoint());
        QApplication::processEvents();
    }
    // The boxes said since the last call.
    std::vector<std::string> Detti() {
        std::vector<std::string> t;
        for (const Messaggio& m : sessione_->registro.messaggi) t.push_back(m.testo);
        sessione_->registro.messaggi.clear();
        return t;
    }
    // How many times the column's picture was cleared (drawn anew).
    quint64 Pulizie() {
        return static_cast<pianta::RiquadroPianta*>(f_->PictureGraf())->Superficie_().Pulizie();
    }
    void Dimensiona(int w, int h) {
        f_->resize(w, h);
        QApplication::processEvents();
        QCOMPARE(f_->size(), QSize(w, h));
    }

private slots:
    void initTestCase() {
        QVERIFY(cartella_.isValid());
        std::error_code e;
        std::filesystem::copy(VANTORA_SORGENTI "/data/examples/Esempio_data",
                              (cartella_.path() + "/Esempio_data").toStdString(),
                              std::filesystem::copy_options::recursive, e);
        QVERIFY2(!e, e.message().c_str());
        const std::string stra = (cartella_.path() + "/Esempio_data/geo/stra.geo").toStdString();
        std::filesystem::copy_file(VANTORA_SORGENTI "/tests/data/exchange/stra/portanza_overflow_88_gradi.geo", stra,
                                   std::filesystem::copy_options::overwrite_existing, e);
        QVERIFY2(!e, e.message().c_str());
        CollegaTuttiServizi();
        sessione_ = std::make_unique<SessioneDesktop>(("inter_geot" + cartella_.path() + "/Esempio_data/geo/").toStdString());
        QVERIFY(sessione_->avvio.ok());
        f_ = sessione_->Finestra();
        f_->resize(1100, 720);
        f_->show();
        QVERIFY(QTest::qWaitForWindowExposed(f_));
    }

    void cleanupTestCase() {
        StatoFinestra().ModoMouse = 0;
        StatoFinestra().StatoPannello = 0;
        sessione_.reset();
        Serv() = Servizi{};
    }

    // The acquire tool's panel keeps the column at 300 x 255 pixels; the
    // information tool's follows the window's height, so that a resize
    // draws it again.
    void unaVoltaPerElementoEStatoDelLavoro_data() {
        QTest::addColumn<int>("strumento");
        QTest::addColumn<int>("pannello");
        QTest::newRow("acquire") << int(pianta::kAcquisisciProprieta) << 8;
        QTest::newRow("information") << int(pianta::kInformazioni) << 7;
    }
    void unaVoltaPerElementoEStatoDelLavoro() {
        QFETCH(int, strumento);
        QFETCH(int, pannello);
        const Long el = ElementoDiNome("Plinto n.  11");
        const Long altro = ElementoDiNome("Plinto n.  12");
        QVERIFY(el > 0 && altro > 0);
        QCOMPARE(Mod.Elementi[altro].Strat.Id, Mod.Elementi[el].Strat.Id);
        // The Winkler depth from the bearing capacity, as the fixture keeps.
        QCOMPARE(Imp.CriterioProfonditaWinkler, Long{1});
        StatoFinestra().ModoMouse = Integer(strumento);
        StatoFinestra().StatoPannello = Integer(pannello);
        Dimensiona(1100, 720);
        f_->Ridisponi();
        QApplication::processEvents();
        DimenticaAvvisiGrafico();
        Detti();

        const std::vector<std::string> errore{kErrore};
        // The element the tool's panel shows: the one edited, or the one the
        // information tool describes.
        const auto mostrato = [pannello] {
            return pannello == 7 ? StatoFinestra().ElementoInformazioni : Mod.ElementoCorrente;
        };
        Clicca(el);
        QCOMPARE(mostrato(), el);
        QCOMPARE(Detti(), errore);
        // A second click, a resize each way: the column is drawn again
        // (its picture cleared anew), nothing is said again.
        quint64 pulizie = Pulizie();
        Clicca(el);
        QVERIFY(Pulizie() > pulizie);
        QCOMPARE(Detti(), std::vector<std::string>{});
        for (const QSize& dimensione : {QSize(1300, 860), QSize(1000, 660)}) {
            pulizie = Pulizie();
            const QSize colonna = f_->PictureGraf()->size();
            Dimensiona(dimensione.width(), dimensione.height());
            QCOMPARE(f_->PictureGraf()->size() != colonna, pannello == 7);
            if (pannello == 7) QVERIFY(Pulizie() > pulizie);
            QCOMPARE(Detti(), std::vector<std::string>{});
        }
        // The other plinth says its own once; back to the first, nothing.
        Clicca(altro);
        QCOMPARE(mostrato(), altro);
        QCOMPARE(Detti(), errore);
        Clicca(el);
        QCOMPARE(Detti(), std::vector<std::string>{});
        // A change of the job that the column reads: said again, once.
        Imp.FSCaricoApplicatoWinkler = Imp.FSCaricoApplicatoWinkler + 0.5f;
        Clicca(el);
        QCOMPARE(Detti(), errore);
        Dimensiona(1200, 780);
        Clicca(el);
        QCOMPARE(Detti(), std::vector<std::string>{});
    }

    // The acquire tool's panel on a plinth of another stratigraphy, the one
    // of plinth 11 then chosen in the panel's list: the column says its box
    // once. The stratigraphy editor closed with nothing changed draws the
    // column again, for the same element on the same job: nothing is said
    // again. The list's choice gives the edit copy only the id and name of
    // the stratigraphy chosen (the water level and the counts stay those of
    // the other), the editor's close the whole header: the box used to come
    // back for that difference, which nothing the column computes reads.
    void editorChiusoSenzaModificheNonRipeteIlMessaggio_data() {
        QTest::addColumn<bool>("esci");
        QTest::addColumn<bool>("applicaTerreno");
        QTest::newRow("Esci") << true << false;
        QTest::newRow("Escape") << false << false;
        QTest::newRow("a soil's Applica, then Esci") << true << true;
    }
    void editorChiusoSenzaModificheNonRipeteIlMessaggio() {
        QFETCH(bool, esci);
        QFETCH(bool, applicaTerreno);
        const Long el = ElementoDiNome("Plinto n.  11");
        QVERIFY(el > 0);
        const Long pos = PosizioneStratigrafia(Mod.Elementi[el].Strat.Id);
        QVERIFY(pos >= 0);
        const Stratigrafia scelta = Mod.Stratigrafie[pos];
        // Plinth 12 moved to another stratigraphy, given another water level
        // than plinth 11's, as edits would leave them (the copies of its
        // elements too).
        const Long altro = ElementoDiNome("Plinto n.  12");
        QVERIFY(altro > 0 && Mod.NumStratigrafie >= 2);
        Stratigrafia& suo = Mod.Stratigrafie[pos == 0 ? 1 : 0];
        suo.QuotaFalda = scelta.QuotaFalda == 150.0f ? 250.0f : 150.0f;
        for (Long i = 1; i <= Mod.NumElementi; ++i)
            if (Mod.Elementi[i].Strat.Id == suo.Id) Mod.Elementi[i].Strat = suo;
        Mod.Elementi[altro].Strat = suo;
        StatoFinestra().ModoMouse = Integer(pianta::kAcquisisciProprieta);
        StatoFinestra().StatoPannello = 8;
        Dimensiona(1100, 720);
        f_->Ridisponi();
        QApplication::processEvents();
        DimenticaAvvisiGrafico();
        Clicca(altro);
        QCOMPARE(Mod.ElementoCorrente, altro);
        Detti();

        // The panel's stratigraphy list: plinth 11's, then the column.
        QVERIFY(CambiaVoce(1, int(pos)) == DopoModifica::Aggiorna);
        QCOMPARE(Mod.CopiaElemento.Strat.Id, scelta.Id);
        QCOMPARE(Mod.CopiaElemento.Strat.QuotaFalda, suo.QuotaFalda);  // the rest of the header as it was
        Altre().GraficoStratigrafia(Mod.Elementi[altro].Tipo.str());
        QCOMPARE(Detti(), std::vector<std::string>{kErrore});

        const quint64 pulizie = Pulizie();
        QVERIFY(vantora::ui::test::EditorModale(f_, [esci, applicaTerreno](FrmStrat& w) {
            if (applicaTerreno) {
                // The first soil of the stratigraphy shown, its panel applied as it stands.
                QTreeWidgetItem* nodo = w.TreeView1()->NodoConIndice(2);
                QVERIFY(nodo != nullptr);
                w.TreeView1()->setCurrentItem(nodo);
                w.TreeView1_MouseDown(1, 0, -1, -1);
                QPushButton* applica = w.Terreni()->Pannello()->Command1();
                QVERIFY(applica != nullptr && applica->isVisible() && applica->isEnabled());
                applica->click();
            }
            if (esci)
                w.CommandExit_Click();
            else
                QTest::keyClick(&w, Qt::Key_Escape);
        }));
        QVERIFY(Pulizie() > pulizie);
        QCOMPARE(Mod.CopiaElemento.Strat, scelta);  // the whole header now
        QCOMPARE(Detti(), std::vector<std::string>{});
    }
};

QTEST_MAIN(GraficoAvvisiTest)
#include "grafico_avvisi_qtest.moc"
