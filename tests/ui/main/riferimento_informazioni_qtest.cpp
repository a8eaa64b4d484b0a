// The reference of the assign commands, the element the property panel edits
// and the element the information tool shows are three things, on the example
// job launched by the structural program (mode 3) and driven through the main
// window: its ribbon commands, clicks on its plan view, its panel's grid and
// buttons.
// - A pile made the reference, then a beam clicked with the information tool:
//   "Pali - Materiali" on every element gives the piles the pile's material,
//   not the beam's modulus and weight of 0, and the pile run computes their
//   settlements.
// - Piles without a modulus are refused by the pile run; a pile run that
//   computes no settlement leaves the pile settlements not done, the results
//   list does not offer them, the log says why and RISU.GEO hands back no
//   settlement section.
// - An element acquired and edited, another clicked with the information
//   tool, the acquire tool taken up again and "Applica": the edits go to the
//   acquired element, the other is left as it was.
// - The information tool's soil column (failure wedge, Winkler depth) is
//   the shown element's whatever the property panel edits, and the panels
//   of the two tools, taken up again, each name their own element.
// - Information clicks on every kind of element change nothing of the job.
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>

#include "app/run_calculation.h"
#include "archive/text_archive.h"
#include "core/settings.h"
#include "app/wiring.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "exchange/risu_geo.h"
#include "piles/capacity/settlement_check.h"
#include "present/panels/pannello_proprieta.h"
#include "present/planview/stato.h"
#include "present/planview/vista.h"
#include "present/window/abilita.h"
#include "present/window/comandi.h"
#include "present/window/stato_finestra.h"
#include "tests/ui/main/sessione_desktop.h"
#include "ui/widgets/griglia_proprieta.h"
#include "ui/widgets/rich_text.h"

using namespace vantora;
using namespace vantora::ui;

namespace {

// The first element whose kind (first three characters of its type code) is
// one of `generi`; 0 when none.
Long PrimoDiGenere(std::initializer_list<const char*> generi) {
    for (Long i = 1; i <= Mod.NumElementi; ++i)
        for (const char* g : generi)
            if (Mod.Elementi[i].Genere() == g) return i;
    return 0;
}

bool APali(Long i) { return Mod.Elementi[i].Genere() == "PAL" || Mod.Elementi[i].Genere() == "PLP"; }

// What the ribbon's rules make of a command now.
StatoControllo StatoComando(Comando c) {
    StatoControllo s;
    AggiornaComando(Id(c), s);
    return s;
}

}  // namespace

class RiferimentoInformazioniTest : public QObject {
    Q_OBJECT

    QTemporaryDir cartella_;
    std::unique_ptr<SessioneDesktop> sessione_;
    FrmMain* f_ = nullptr;

    // A click of the tool in use on the plan view where the element is hit:
    // a pile at its node, a beam halfway along, any other at its centre.
    void Clicca(Long el) {
        const Elemento& e = Mod.Elementi[el];
        Single x = e.XC, y = e.YC;
        if (APali(el)) {
            x = e.X1;
            y = e.Y1;
        } else if (e.Genere() == "TRV") {
            x = (e.Ingombro[0] + e.Ingombro[2]) / 2;
            y = (e.Ingombro[1] + e.Ingombro[3]) / 2;
        }
        QWidget* v = f_->Picture1();
        const QPointF p(pianta::XVideo(x), pianta::YVideo(y));
        QMouseEvent muovi(QEvent::MouseMove, p, v->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v, &muovi);
        QCOMPARE(pianta::StatoPianta().ElementoEvidenziato, el);
        QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, p.toPoint());
        QApplication::processEvents();
    }
    void Esegui(Comando c) {
        sessione_->Esegui(Id(c));
        QApplication::processEvents();
    }
    // The soil column of the side panel as shown.
    QImage Colonna() const { return f_->PictureGraf()->grab().toImage(); }
    // The depth of the element in edit typed into the grid.
    void ScriviQuota(Single quota) {
        widgets::GrigliaProprieta& g = *f_->PropertyGrid1();
        g.setFocus();
        g.setCurrentIndex(g.Voce(2).Indice());
        QApplication::processEvents();
        auto* editore = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editore != nullptr);
        editore->selectAll();
        QTest::keyClicks(editore, QString::number(static_cast<double>(quota), 'f', 2));
        QTest::keyClick(editore, Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(Mod.CopiaElemento.QuotaBase, quota);
    }
    // A tool taken up (when another, or none, is on).
    void Strumento(Comando c, Integer modo) {
        if (StatoFinestra().ModoMouse != modo) Esegui(c);
        QCOMPARE(StatoFinestra().ModoMouse, modo);
    }
    // Two plinths: the first, and another on a different stratigraphy (or,
    // when all stand on one, at a different depth).
    std::pair<Long, Long> DuePlinti() {
        const Long p = PrimoDiGenere({"PLN"});
        Long q = 0;
        for (Long i = 1; i <= Mod.NumElementi && p > 0; ++i) {
            const Elemento& e = Mod.Elementi[i];
            if (i == p || e.Genere() != "PLN") continue;
            if (e.Strat.Id != Mod.Elementi[p].Strat.Id) return {p, i};
            if (q == 0 && e.QuotaBase != Mod.Elementi[p].QuotaBase) q = i;
        }
        return {p, q};
    }

    // The pile run, No to the reinforcement question.
    EsitoEsecuzioneCalcolo CalcoloPali() {
        sessione_->registro.risposta = Risposta::No;
        const EsitoEsecuzioneCalcolo r = EseguiCalcolo(4);
        sessione_->registro.risposta = Risposta::Ok;
        return r;
    }

private slots:
    void init() {
        QVERIFY(cartella_.isValid());
        // A folder of its own for every test and every row of its table.
        static int prove = 0;
        const QString lavoro = cartella_.path() + "/" + QString::fromLatin1(QTest::currentTestFunction()) +
                               QString::number(++prove);
        std::error_code e;
        std::filesystem::create_directories(lavoro.toStdString(), e);
        std::filesystem::copy(VANTORA_SORGENTI "/data/examples/Esempio_data", (lavoro + "/Esempio_data").toStdString(),
                              std::filesystem::copy_options::recursive, e);
        QVERIFY2(!e, e.message().c_str());
        CollegaTuttiServizi();
        sessione_ = std::make_unique<SessioneDesktop>(("inter_geot" + lavoro + "/Esempio_data/geo/").toStdString());
        QVERIFY(sessione_->avvio.ok());
        f_ = sessione_->Finestra();
        f_->resize(1100, 720);
        f_->show();
        QVERIFY(QTest::qWaitForWindowExposed(f_));
        sessione_->registro.messaggi.clear();
    }
    void cleanup() {
        StatoFinestra().ModoMouse = 0;
        StatoFinestra().StatoPannello = 0;
        sessione_.reset();
        Serv() = Servizi{};
    }

    void informazioniNonCambianoIlRiferimento() {
        const Long palo = PrimoDiGenere({"PAL", "PLP"});
        const Long trave = PrimoDiGenere({"TRV"});
        QVERIFY(palo > 0 && trave > 0);
        QVERIFY(Mod.Elementi[palo].EPalo > 0 && Mod.Elementi[palo].PesoPalo > 0);
        QCOMPARE(Mod.Elementi[trave].EPalo, 0.0f);  // a beam holds no pile material
        const Single modulo = Mod.Elementi[palo].EPalo;
        const Single peso = Mod.Elementi[palo].PesoPalo;

        // The pile acquired and made the reference.
        Esegui(Comando::AcquisisciProprieta);
        QCOMPARE(StatoFinestra().ModoMouse, pianta::kAcquisisciProprieta);
        Clicca(palo);
        QCOMPARE(Mod.ElementoCorrente, palo);
        QTest::mouseClick(f_->Command1(), Qt::LeftButton);
        QCOMPARE(Mod.RiferimentoProprieta, Integer{-1});
        QCOMPARE(Mod.RiferimentoPalo, Integer{1});

        // The information tool on the beam: shown, and nothing else.
        Esegui(Comando::InformazioniElemento);
        QCOMPARE(StatoFinestra().ModoMouse, pianta::kInformazioni);
        Clicca(trave);
        QVERIFY2(f_->RichTextBox1()->toPlainText().contains(QStringLiteral("Dimensioni della trave")),
                 qPrintable(f_->RichTextBox1()->toPlainText()));
        QCOMPARE(Mod.ElementoCorrente, palo);
        QCOMPARE(Mod.RiferimentoPalo, Integer{1});
        QCOMPARE(Mod.CopiaElemento.EPalo, modulo);

        // Everything selected, the pile materials assigned: every pile takes
        // the reference's material, and nothing is refused.
        Esegui(Comando::SelezionaTutto);
        sessione_->registro.messaggi.clear();
        QVERIFY(StatoComando(Comando::PaliMateriali).abilitato);
        Esegui(Comando::PaliMateriali);
        QVERIFY(sessione_->registro.messaggi.empty());
        int pali = 0;
        for (Long i = 1; i <= Mod.NumElementi; ++i) {
            if (!APali(i)) continue;
            ++pali;
            QCOMPARE(Mod.Elementi[i].EPalo, modulo);
            QCOMPARE(Mod.Elementi[i].PesoPalo, peso);
        }
        QVERIFY(pali > 0);

        // The pile run computes the settlements and flags them done.
        const EsitoEsecuzioneCalcolo r = CalcoloPali();
        QVERIFY(r.disponibile && !r.rifiutato && !r.nessunElemento);
        QCOMPARE(Mod.FlagPortanzaPali, Integer{1});
        QCOMPARE(Mod.FlagCedimentiPali, Integer{1});
        bool calcolato = false;
        for (Long i = 1; i <= Mod.NumElementi; ++i) calcolato = calcolato || (APali(i) && Mod.Elementi[i].CedimentoPalo > -1);
        QVERIFY(calcolato);
    }

    // A reference whose pile material the property panel refuses (a modulus
    // of 0, as a file may hold): the assignment says which value and why,
    // and writes nothing.
    void riferimentoConModuloZeroNonScriveNulla() {
        const Long palo = PrimoDiGenere({"PAL", "PLP"});
        QVERIFY(palo > 0);
        Mod.Elementi[palo].EPalo = 0;
        Esegui(Comando::AcquisisciProprieta);
        Clicca(palo);
        QTest::mouseClick(f_->Command1(), Qt::LeftButton);
        QCOMPARE(Mod.RiferimentoProprieta, Integer{-1});
        Esegui(Comando::SelezionaTutto);
        const Modello prima = Mod;
        sessione_->registro.messaggi.clear();
        Esegui(Comando::PaliMateriali);
        QCOMPARE(sessione_->registro.messaggi.size(), std::size_t{1});
        const QString testo = QString::fromStdString(sessione_->registro.messaggi[0].testo);
        QVERIFY2(testo.contains(QStringLiteral("modulo elastico dei pali = 0 (ammesso oltre 0 fino a 10000000 "
                                               "daN/cm2)")),
                 qPrintable(testo));
        QVERIFY(Mod.Elementi == prima.Elementi);
    }

    // Piles without a modulus (as a file may hold them): the pile run
    // refuses the job, naming the element, and flags nothing done.
    void calcoloPaliRifiutaIlModuloZero() {
        Long primo = 0;
        for (Long i = 1; i <= Mod.NumElementi; ++i)
            if (APali(i)) {
                Mod.Elementi[i].EPalo = 0;
                if (primo == 0) primo = i;
            }
        QVERIFY(primo > 0);
        Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = 0;
        const EsitoEsecuzioneCalcolo r = CalcoloPali();
        QVERIFY(r.disponibile && r.rifiutato);
        QCOMPARE(Mod.FlagPortanzaPali, Integer{0});
        QCOMPARE(Mod.FlagCedimentiPali, Integer{0});
        QVERIFY(!sessione_->registro.messaggi.empty());
        const std::string& m = sessione_->registro.messaggi.back().testo;
        QVERIFY2(m.find("modulo elastico dei pali fuori dai limiti fisici (0; ammesso oltre 0 fino a 10000000 "
                        "daN/cm2). Correggere il valore nelle propriet\xc3\xa0 dell'elemento") != std::string::npos,
                 m.c_str());
    }

    // A pile run that computes no settlement (no load-settlement curve can
    // be built): the capacity is done, the settlements are not, the results
    // list does not offer them, the log says why and RISU.GEO hands back no
    // settlement section.
    void calcoloPaliSenzaCedimenti() {
        const ServiziCurvePali curve = CurvePali();
        CurvePali() = ServiziCurvePali{};
        const EsitoEsecuzioneCalcolo r = CalcoloPali();
        CurvePali() = curve;
        QVERIFY(r.disponibile && !r.rifiutato && !r.nessunElemento);
        QCOMPARE(Mod.FlagPortanzaPali, Integer{1});
        QCOMPARE(Mod.FlagCedimentiPali, Integer{0});
        for (Long i = 1; i <= Mod.NumElementi; ++i)
            if (APali(i)) QVERIFY(Mod.Elementi[i].CedimentoPalo <= -1);
        QVERIFY2(r.log.find("Nessun cedimento dei pali \\'e8 stato calcolato: il calcolo dei cedimenti non risulta "
                            "eseguito.") != std::string::npos,
                 r.log.c_str());
        QVERIFY(!StatoComando(Comando::RisultatiCedimentiPali).abilitato);
        QVERIFY(StatoComando(Comando::RisultatiPortanzaPali).abilitato);

        const std::string percorso = (cartella_.path() + "/RISU.GEO").toStdString();
        QVERIFY(ScriviRisuGeo(percorso).ok);
        const std::string risu = LeggiFile(percorso);
        QVERIFY(!risu.empty());
        QVERIFY2(risu.find("//Dati fondazioni profonde") == std::string::npos, risu.c_str());
        QVERIFY2(risu.size() >= 5 && risu.substr(risu.size() - 5) == " 0 \r\n", risu.c_str());
    }

    // The information tool between an edit and "Applica": the edit goes to
    // the element acquired, the one shown by the information tool is left
    // as it was.
    void applicaDopoUnaInformazione() {
        const Long a = PrimoDiGenere({"PLN"});
        Long b = 0;
        for (Long i = a + 1; i <= Mod.NumElementi && b == 0; ++i)
            if (Mod.Elementi[i].Genere() == "PLN") b = i;
        QVERIFY(a > 0 && b > 0);
        const Elemento elementoB = Mod.Elementi[b];
        Esegui(Comando::AcquisisciProprieta);
        Clicca(a);
        QCOMPARE(Mod.ElementoCorrente, a);
        const Single quota = Mod.Elementi[a].QuotaBase + 37.0f;

        // The depth typed into the grid.
        widgets::GrigliaProprieta& g = *f_->PropertyGrid1();
        g.setFocus();
        g.setCurrentIndex(g.Voce(2).Indice());
        QApplication::processEvents();
        auto* editore = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editore != nullptr);
        editore->selectAll();
        QTest::keyClicks(editore, QString::number(static_cast<double>(quota), 'f', 2));
        QTest::keyClick(editore, Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(Mod.CopiaElemento.QuotaBase, quota);

        Esegui(Comando::InformazioniElemento);
        Clicca(b);
        QCOMPARE(StatoFinestra().ElementoInformazioni, b);
        Esegui(Comando::AcquisisciProprieta);
        QCOMPARE(StatoFinestra().StatoPannello, Integer{8});
        sessione_->registro.messaggi.clear();
        QTest::mouseClick(f_->Command2(), Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(Mod.Elementi[a].QuotaBase, quota);
        QVERIFY(Mod.Elementi[b] == elementoB);
    }

    // The information tool's column of a plinth is drawn from the plinth and
    // its own stratigraphy: the same image whatever the property panel
    // edits (the plinth itself with another depth typed in, another plinth
    // on another stratigraphy, a beam, nothing), under either criterion of
    // the Winkler depth. The reference image is the column with the plinth
    // itself acquired as stored.
    void colonnaDellElementoMostrato_data() {
        QTest::addColumn<QString>("inModifica");
        QTest::addColumn<int>("criterio");
        for (const int criterio : {1, 0})
            for (const char* m : {"stesso", "altro plinto", "trave", "nessuno"})
                QTest::newRow(qPrintable(QStringLiteral("%1, criterio %2").arg(QLatin1String(m)).arg(criterio)))
                    << QString::fromLatin1(m) << criterio;
    }
    void colonnaDellElementoMostrato() {
        QFETCH(QString, inModifica);
        QFETCH(int, criterio);
        Imp.CriterioProfonditaWinkler = criterio;
        const auto [p, q] = DuePlinti();
        const Long trave = PrimoDiGenere({"TRV"});
        QVERIFY(p > 0 && q > 0 && trave > 0);

        Long modificato = 0;
        if (inModifica == QLatin1String("stesso")) modificato = p;
        if (inModifica == QLatin1String("altro plinto")) modificato = q;
        if (inModifica == QLatin1String("trave")) modificato = trave;
        if (modificato > 0) {
            Strumento(Comando::AcquisisciProprieta, pianta::kAcquisisciProprieta);
            Clicca(modificato);
            QCOMPARE(Mod.ElementoCorrente, modificato);
            ScriviQuota(Mod.Elementi[modificato].QuotaBase + 37.0f);
        }
        Strumento(Comando::InformazioniElemento, pianta::kInformazioni);
        Clicca(p);
        const QImage vista = Colonna();

        // The reference: the plinth acquired as stored, then shown.
        Strumento(Comando::AcquisisciProprieta, pianta::kAcquisisciProprieta);
        Clicca(p);
        Strumento(Comando::InformazioniElemento, pianta::kInformazioni);
        Clicca(p);
        const QImage attesa = Colonna();

        // A column was drawn: sky, and the dotted red wedge.
        QVERIFY(!attesa.isNull());
        int rossi = 0;
        for (int y = 0; y < attesa.height(); ++y)
            for (int x = 0; x < attesa.width(); ++x) rossi += attesa.pixelColor(x, y) == QColor(255, 0, 0);
        QVERIFY(rossi > 0);
        QVERIFY(vista == attesa);
    }

    // Information on one plinth, then the acquire tool again with another in
    // edit: the panel shows the element in edit (its summary and column as
    // they were before), and the information tool taken up again shows its
    // own element.
    void ogniPannelloIlSuoElemento() {
        const auto [p, q] = DuePlinti();
        QVERIFY(p > 0 && q > 0);
        Esegui(Comando::AcquisisciProprieta);
        Clicca(q);
        QCOMPARE(Mod.ElementoCorrente, q);
        const QString datiQ = f_->RichTextBox1()->toPlainText();
        const QImage colonnaQ = Colonna();
        QVERIFY(datiQ.contains(QString::fromStdString(Mod.Elementi[q].Nome.rifilato())));

        Esegui(Comando::InformazioniElemento);
        Clicca(p);
        const QString informazioniP = f_->RichTextBox1()->toPlainText();
        const QString azioniP = f_->RichTextBox2()->toPlainText();
        QVERIFY(informazioniP != datiQ);

        Esegui(Comando::AcquisisciProprieta);
        QCOMPARE(StatoFinestra().StatoPannello, Integer{8});
        QCOMPARE(f_->RichTextBox1()->toPlainText(), datiQ);
        QVERIFY(Colonna() == colonnaQ);

        Esegui(Comando::InformazioniElemento);
        QCOMPARE(StatoFinestra().StatoPannello, Integer{7});
        QCOMPARE(f_->RichTextBox1()->toPlainText(), informazioniP);
        QCOMPARE(f_->RichTextBox2()->toPlainText(), azioniP);
    }

    // An element acquired and its depth typed in, then information clicks
    // on every kind of element, with the inertial effects off and on (a
    // seismic coefficient below and beyond the tangent of the friction
    // angle): the archive the job would be saved to and the settings are
    // the same as before the first click; the edit copy, the element in
    // edit, the panel's stratigraphy and the reference as the edit left
    // them.
    void informazioniNonCambianoIlLavoro_data() {
        QTest::addColumn<int>("effettiInerziali");
        QTest::addColumn<float>("kh");
        QTest::newRow("effetti inerziali no") << 0 << 0.1f;
        QTest::newRow("effetti inerziali si") << 1 << 0.1f;
        QTest::newRow("effetti inerziali si, kh oltre tan fi") << 1 << 2.0f;
    }
    void informazioniNonCambianoIlLavoro() {
        QFETCH(int, effettiInerziali);
        QFETCH(float, kh);
        Imp.EffettiInerziali = effettiInerziali;
        Imp.KhModello = kh;
        Imp.CriterioProfonditaWinkler = 1;
        const auto [p, q] = DuePlinti();
        QVERIFY(p > 0 && q > 0);
        std::string archivioPrima;
        QVERIFY(ComponiArchivio(archivioPrima).ok);
        const Impostazioni impostazioniPrima = Imp;

        // The edit copy changes (a depth typed in), the job does not.
        Esegui(Comando::AcquisisciProprieta);
        Clicca(q);
        ScriviQuota(Mod.Elementi[q].QuotaBase + 37.0f);
        const Modello prima = Mod;

        Esegui(Comando::InformazioniElemento);
        int cliccati = 0;
        for (const char* g : {"PLN", "TRV", "PLT", "PAL", "PLP"}) {
            const Long el = PrimoDiGenere({g});
            if (el == 0) continue;
            Clicca(el);
            ++cliccati;
        }
        Clicca(p);
        QVERIFY(cliccati >= 3);
        Esegui(Comando::AcquisisciProprieta);

        std::string archivioDopo;
        QVERIFY(ComponiArchivio(archivioDopo).ok);
        QVERIFY(archivioDopo == archivioPrima);
        QVERIFY(Imp == impostazioniPrima);
        QVERIFY(Mod.CopiaElemento == prima.CopiaElemento);
        QCOMPARE(Mod.ElementoCorrente, q);
        QCOMPARE(Mod.StratigrafiaCorrente, prima.StratigrafiaCorrente);
        QCOMPARE(Mod.RiferimentoProprieta, prima.RiferimentoProprieta);
        QCOMPARE(Mod.RiferimentoPalo, prima.RiferimentoPalo);
        QVERIFY(Mod.Elementi == prima.Elementi);
    }
};

QTEST_MAIN(RiferimentoInformazioniTest)
#include "riferimento_informazioni_qtest.moc"
