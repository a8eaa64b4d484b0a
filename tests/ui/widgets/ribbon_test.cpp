// The ribbon widget: controls built in table order, what each kind fires,
// states from the update handler, refresh moments (lists, commands, idle
// timer paused under a modal window), the area left below it, its drawing
// and the command icons.
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>
#include <set>

#include "ui/widgets/icone.h"
#include "ui/widgets/ribbon.h"
#include "tests/support/qtest_main_interfaccia.h"

using namespace vantora;
using namespace vantora::ui;
using namespace vantora::widgets;

namespace {

// Fills the struct by position, so the arguments must keep the order of its fields. The last one
// is 16 unless given; in the table below only 105 and 155 pass 32.
ControlloRibbon C(Long id, TipoControllo t, std::string cap, std::string tip, std::string icona,
                  std::vector<ControlloRibbon> voci = {}, int lato = 16) {
    return ControlloRibbon{id, t, std::move(cap), std::move(tip), std::move(icona), std::move(voci), lato};
}
// An entry of a list: it has no tip, and without an icon key its action must have a null icon.
ControlloRibbon V(Long id, std::string cap, std::string icona = {}) { return C(id, TipoControllo::Voce, std::move(cap), {}, std::move(icona)); }
// Separators share id 0, so they can't be looked up by id, and choosing 0 must run nothing.
ControlloRibbon Sep() { return C(0, TipoControllo::Separatore, std::string(38, '_'), {}, {}); }

constexpr auto G = TipoControllo::PulsanteGrande;
constexpr auto P = TipoControllo::PulsantePiccolo;
constexpr auto TG = TipoControllo::TendinaGrande;
constexpr auto TP = TipoControllo::TendinaPiccola;

// A ribbon with every kind of control and the main window's groups, its
// longest captions included.
TabellaRibbon Tabella() {
    // Apart from the separators the ids must stay unique across buttons, lists and menus, because
    // the ribbon finds a control by its id alone.
    TabellaRibbon t;
    t.applicazione = PulsanteApplicazione{99, "&File", "Quellix",
                                          {V(100, "&Apri", "apri"), V(101, "&Salva", "save"), V(102, "Salva con &Nome", "saveas"),
                                           V(170, "Esporta file CSV per Velmora", "Velmora"),
                                           V(1004, "Salva File Risultati Avanzati"), V(103, "&Esci", "exit")}};
    t.accessoRapido = {C(98, P, "&Manuale", {}, {}), C(1198, P, "&Informazioni su...", {}, {})};
    t.scheda.didascalia = "Vantora - Verifiche geotecniche";
    // The order here is the order on screen. Small buttons fill a column of three before the next
    // one starts: in the second group 320, 321 and 326 form the first column and 322 opens the
    // second.
    t.scheda.gruppi = {
        {"File", {C(400, P, "&Apri", {}, "arp16"), C(401, P, "&Salva", {}, "sav16"), C(402, P, "Salva con &Nome", {}, "savas16")}},
        {"Edita propriet\xC3\xA0",
         {C(320, P, {}, "Seleziona elemento", "sel16"), C(321, P, {}, "Seleziona con box", "selbox16"),
          C(326, TP, {}, "Filtro selezione", "fil16",
            {V(410, "Escludi travi"), V(411, "Escludi plinti"), Sep(), V(414, "Solo travi"), Sep(), V(418, "Seleziona per quota")}),
          C(322, P, {}, "Seleziona tutto", "tt16"), C(323, P, {}, "Deseleziona tutto", "nie16"),
          C(325, TP, {}, "Assegna propriet\xC3\xA0", "ass16", {V(130, "Assegna riferimento (escluso gruppo pali)"), V(131, "Profondit\xC3\xA0 fondazione")}),
          C(324, P, {}, "Acquisisci propriet\xC3\xA0", "pro16"), C(327, P, {}, "Informazioni sull'elemento", "info")}},
        {"Visualizza",
         {C(310, P, {}, "Zoom", "zoom16"), C(314, P, {}, "Allontana", "meno16"), C(313, P, {}, "Avvicina", "piu16"),
          C(312, P, {}, "Vista estesa", "tot16"), C(311, P, {}, "Vista precedente", "prec16"), C(315, P, {}, "Pan", "pan16")}},
        {"Impostazioni e calcolo",
         {C(140, G, "Stratigrafia", {}, "strrr"),
          C(105, TG, "Impostazioni", {}, "prcal",
            {V(106, "Fondazioni superficiali", "ssup"), V(107, "Fondazioni profonde", "opzpal"),
             V(108, "Selezione combinazioni", "opzcmb"), V(104, "Pref. generali", "prcol")},
            32),
          C(155, TG, "Calcolo", {}, "calcc",
            {V(150, "Costante Winkler fondazioni superficiali", "cwsup"), V(151, "Portanza fondazioni superficiali", "cpsup"),
             V(152, "Cedimenti fondazioni superficiali", "ccsup"), V(153, "Costante Winkler fondazioni profonde", "cwp"),
             V(154, "Portanza e cedimenti fondazioni profonde", "cpcp"), V(156, "Importa Armature e Materiale Pali", "armpali")},
            32)}},
        {"Relazione", {C(166, G, "Relazione di calcolo", {}, "rel"), C(167, G, "Esporta immagini", {}, "ibmp")}},
        {"Risultati",
         {C(160, TG, "Winkler fond.sup.", "Costante Winkler fondazioni superficiali", "risw", {V(158, "K verticale"), V(159, "K orizzontale")}),
          C(161, TG, "Portanza fond.sup.", "Risultati portanza fondazioni superficiali", "risp",
            {V(200, "Stato di progetto"), V(201, "Portanza verticale - Valore massimo")}),
          C(162, TG, "Cedimenti fond.sup.", "Risultati cedimenti fondazioni superficiali", "risc",
            {V(215, "Cedimenti elastici con espansione laterale impedita - Valore massimo")}),
          C(163, G, "Winkler fond.prof.", "Costanti di Winkler fondazioni profonde", "riwp"),
          C(164, TG, "Portanza fond.prof.", "Risultati portanza fondazioni profonde", "rispp", {V(220, "Stato di progetto")}),
          C(165, TG, "Cedimenti  fond.prof.", "Risultati cedimenti fondazioni profonde", "riscp", {V(231, "Cedimenti verticali - Valore massimo")})}},
    };
    return t;
}

// A command and update handler that record what they are asked.
struct Registro {
    // Ids in the order their commands ran, repeats included, so that a command run twice or in the
    // wrong place shows up in a comparison.
    std::vector<Long> eseguiti;
    int aggiornamenti = 0;  // full refreshes (counted on one id)
    // The state to answer for an id. An id without an entry is left as the ribbon passed it, which
    // stands for a handler that doesn't rule on that control.
    std::map<Long, StatoControllo> regole;

    // The handlers keep a pointer to this object and read the rules at each call. A test may
    // therefore change a rule after connecting, and the ribbon learns of it the next time it asks.
    // The object must stay in place as long as the ribbon can call it.
    void Collega(Ribbon& r) {
        r.ImpostaEsegui([this](Long id) { eseguiti.push_back(id); });
        r.ImpostaAggiorna([this](Long id, StatoControllo& s) {
            // Id 400 occurs once in the table, so one count stands for one pass over the controls,
            // while a question about another single id isn't counted.
            if (id == 400) ++aggiornamenti;
            const auto it = regole.find(id);
            if (it != regole.end()) s = it->second;
        });
    }
};

// Closes the list that the next click opens, once it is shown.
void ChiudiElencoAperto(bool* aperto) {
    // The timer is set before the click because an open menu can run its own event loop and hold
    // the click until it closes; the timer still fires inside that loop. If no popup is open after
    // 50 ms the flag stays false and the caller's wait fails.
    QTimer::singleShot(50, [aperto] {
        if (QWidget* w = QApplication::activePopupWidget()) {
            *aperto = true;
            w->close();
        }
    });
}

// The icon keys used in Tabella, kept in step by hand: a key added there is checked by icone only
// if it is added here too. Each key stands once, since a repeated one would fail the check for
// distinct pictures.
const std::vector<std::string> kChiaviDelleTabelle = {
    "apri", "save", "saveas", "Velmora", "exit", "Quellix", "arp16", "sav16", "savas16", "sel16", "selbox16",
    "fil16", "tt16", "nie16", "ass16", "pro16", "info", "zoom16", "meno16", "piu16", "tot16", "prec16",
    "pan16", "strrr", "prcal", "ssup", "opzpal", "opzcmb", "prcol", "calcc", "cwsup", "cpsup", "ccsup",
    "cwp", "cpcp", "armpali", "rel", "ibmp", "risw", "risp", "risc", "riwp", "rispp", "riscp"};

}  // namespace

// The tests share no ribbon and no record. Each makes its own, either on the stack or as a child
// of a window that deletes it when the test ends.
class RibbonTest : public QObject {
    Q_OBJECT

private slots:
    void ordineDiGruppiEControlli() {
        QWidget finestra;
        auto* r = new Ribbon(Tabella(), &finestra);
        finestra.resize(1400, 600);
        // The window has no layout, so the ribbon gets its place by hand, at the height it asks
        // for.
        r->setGeometry(0, 0, 1400, r->sizeHint().height());
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));

        const TabellaRibbon t = Tabella();
        // Starting at -1 lets a first group at x 0 pass the strict comparison below; the same
        // holds for the first button of a group.
        QPoint prima(-1, -1);
        for (const GruppoRibbon& g : t.scheda.gruppi) {
            QPoint precedente(-1, -1);
            QWidget* gruppo = nullptr;
            for (const ControlloRibbon& c : g.controlli) {
                QAbstractButton* b = r->Pulsante(c.id);
                QVERIFY2(b != nullptr, qPrintable(QString::number(c.id)));
                QVERIFY(b->isVisible());
                // Buttons sit inside group widgets, so their positions can be compared only after
                // mapping them to the ribbon.
                const QPoint q = b->mapTo(r, QPoint(0, 0));
                // Column by column, top to bottom within a column.
                QVERIFY2(q.x() > precedente.x() || (q.x() == precedente.x() && q.y() > precedente.y()),
                         qPrintable(QString::number(c.id)));
                precedente = q;
                if (gruppo == nullptr) gruppo = b->parentWidget();
                QCOMPARE(b->parentWidget(), gruppo);  // one group widget per group
            }
            QVERIFY(gruppo->mapTo(r, QPoint(0, 0)).x() > prima.x());
            prima = gruppo->mapTo(r, QPoint(0, 0));
            // The buttons' parent is an inner widget; the caption is a label beside it, a direct
            // child of the group's outer widget. Searching direct children only makes the count of
            // one mean this group's caption.
            const QList<QLabel*> etichette = gruppo->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
            QCOMPARE(etichette.size(), 1);
            QCOMPARE(etichette[0]->text(), QString::fromStdString(g.didascalia));
        }
        // Lists in table order, separators as separators.
        const QList<QAction*> filtro = r->Elenco(326)->actions();
        // Four commands and two separators: the entries run 410, 411, separator, 414, separator,
        // 418, which puts the first separator at index 2 and 418 at index 5.
        QCOMPARE(filtro.size(), 6);
        QCOMPARE(filtro[0], r->Azione(410));
        QVERIFY(filtro[2]->isSeparator());
        QCOMPARE(filtro[5], r->Azione(418));
        const QList<QAction*> menu = r->Elenco(99)->actions();
        QCOMPARE(menu.size(), 6);
        QCOMPARE(menu[3], r->Azione(170));
        QVERIFY(r->Azione(1004)->icon().isNull());  // no key, no icon
        QVERIFY(!r->Azione(100)->icon().isNull());
        QCOMPARE(r->Pulsante(99), r->Pulsante(r->Tabella().applicazione.id));
        QVERIFY(r->Pulsante(98) != nullptr && r->Pulsante(1198) != nullptr);
        QCOMPARE(r->Pulsante(320)->toolTip(), QString("Seleziona elemento"));
        // With no tip in the table the caption serves as the tool tip, without its mnemonic mark:
        // "&Apri" becomes "Apri".
        QCOMPARE(r->Pulsante(400)->toolTip(), QString("Apri"));
    }

    void cosaScatena_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("scatena");
        QTest::newRow("large button") << 140 << true;
        QTest::newRow("small button") << 320 << true;
        QTest::newRow("captioned small button") << 401 << true;
        QTest::newRow("sub-command of a large list") << 151 << true;
        QTest::newRow("sub-command of a small list") << 418 << true;
        QTest::newRow("application menu item") << 1004 << true;
        QTest::newRow("quick access") << 1198 << true;
        QTest::newRow("large drop-down") << 155 << false;
        QTest::newRow("small drop-down") << 326 << false;
        QTest::newRow("result drop-down") << 165 << false;
        QTest::newRow("separator") << 0 << false;
        QTest::newRow("application button") << 99 << false;
        QTest::newRow("unknown id") << 999 << false;
        // 152 is an ordinary sub-command like 151; it fires nothing only because the test gives it
        // a disabling rule.
        QTest::newRow("disabled") << 152 << false;
    }
    // Tries each control in two ways, through Scegli and through its action, and expects both to
    // agree.
    void cosaScatena() {
        QFETCH(int, id);
        QFETCH(bool, scatena);
        Ribbon r(Tabella());
        Registro reg;
        reg.regole[152] = StatoControllo{false, false};
        reg.Collega(r);
        // Without this refresh the ribbon would not yet show 152 as disabled.
        r.Aggiorna();
        QCOMPARE(r.Scegli(id), scatena);
        // The action behind the control, triggered as a click or a key would.
        if (QAction* a = r.Azione(id)) a->trigger();
        // A control that fires is recorded twice, once for each way: 140 gives {140, 140}. For an
        // id without an action the second way is skipped, and the expected list is empty anyway.
        const std::vector<Long> attesi = scatena ? std::vector<Long>{id, id} : std::vector<Long>{};
        QCOMPARE(reg.eseguiti, attesi);
    }

    // Clicks as the user makes them: a drop-down opens its list (refreshed
    // first) and fires nothing; its sub-commands and the separators behave
    // as the table says.
    void clicDelMouse() {
        QWidget finestra;
        auto* r = new Ribbon(Tabella(), &finestra);
        // The idle timer is off, so the refreshes counted below come from the clicks alone.
        r->ImpostaIntervalloInattivo(0);
        finestra.resize(1400, 600);
        r->setGeometry(0, 0, 1400, r->sizeHint().height());
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        Registro reg;
        reg.Collega(*r);

        QTest::mouseClick(r->Pulsante(166), Qt::LeftButton);
        QCOMPARE(reg.eseguiti, std::vector<Long>{166});
        QCOMPARE(reg.aggiornamenti, 1);  // after the command

        // The nine drop-downs of the table and the application button, each of which opens a list.
        for (const Long tendina : {105, 155, 160, 161, 162, 164, 165, 325, 326, 99}) {
            // The flag lives for one turn of the loop, and the timer writes to it through a
            // pointer; the wait below keeps it alive until the list has been closed.
            bool aperto = false;
            const int prima = reg.aggiornamenti;
            ChiudiElencoAperto(&aperto);
            QTest::mouseClick(r->Pulsante(tendina), Qt::LeftButton);
            QTRY_VERIFY(aperto);
            QVERIFY2(reg.aggiornamenti > prima, qPrintable(QString::number(tendina)));  // before the list opened
        }
        // Opening ten lists has added nothing to the single command run before them.
        QCOMPARE(reg.eseguiti, std::vector<Long>{166});

        // The separators are triggered as well: six actions, but only the four commands join the
        // record.
        for (QAction* a : r->Elenco(326)->actions()) a->trigger();
        QCOMPARE(reg.eseguiti, (std::vector<Long>{166, 410, 411, 414, 418}));
    }

    void statiDalGestore() {
        Ribbon r(Tabella());
        Registro reg;
        reg.Collega(r);
        // The first flag is whether the control is enabled, the second whether it carries a mark.
        reg.regole[151] = {true, true};
        reg.regole[152] = {false, false};
        reg.regole[320] = {true, true};
        r.Aggiorna();
        QVERIFY(r.Azione(151)->isChecked());
        QVERIFY(r.Azione(151)->isEnabled());
        QVERIFY(!r.Azione(152)->isEnabled());
        QVERIFY(r.Pulsante(320)->isChecked());
        QVERIFY(!r.Azione(140)->isCheckable());  // nobody rules on it: enabled, no mark
        QVERIFY(r.Azione(140)->isEnabled());
        QCOMPARE(r.Stato(151), (StatoControllo{true, true}));
        // An id that is not in the table answers with the default state.
        QCOMPARE(r.Stato(999), StatoControllo{});

        // A handler that only disables leaves the mark the control had.
        r.ImpostaAggiorna([](Long id, StatoControllo& s) {
            if (id == 151 || id == 152) s.abilitato = false;
        });
        r.Aggiorna();
        QVERIFY(r.Azione(151)->isChecked());
        QVERIFY(!r.Azione(151)->isEnabled());
        QCOMPARE(r.Stato(151), (StatoControllo{false, true}));

        // A click on a checked button keeps the mark the handler gives.
        reg.Collega(r);
        r.Aggiorna();
        QVERIFY(r.Pulsante(320)->isChecked());
        // Qt flips a checkable button when it is clicked, which would clear the mark; the refresh
        // after the command has to put it back, since the rule still says marked.
        r.Pulsante(320)->click();
        QVERIFY(r.Pulsante(320)->isChecked());
        // The rule changes without a refresh in between, so the next click must both run the
        // command and pick up the cleared mark.
        reg.regole[320] = {true, false};
        r.Pulsante(320)->click();
        QVERIFY(!r.Pulsante(320)->isChecked());
        r.Pulsante(322)->click();
        QVERIFY(!r.Pulsante(322)->isChecked());  // an unchecked button is no toggle
        QCOMPARE(reg.eseguiti, (std::vector<Long>{320, 320, 322}));
    }

    // A rule that changed since the last refresh decides the click: the
    // ribbon still shows the old state, and the click goes by the new one,
    // whichever way the control is reached.
    void regolaCambiataDopoLAggiornamento_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("via");
        QTest::addColumn<bool>("primaAbilitato");
        QTest::addColumn<bool>("oraAbilitato");
        // Each pair gives a control and a way to reach it. Four of the five get two rows, one for
        // each direction of the change; the button pair gets only the row where the control was
        // enabled and is now disabled.
        for (const auto& [id, via] : std::vector<std::pair<int, QString>>{
                 {152, "action"}, {152, "choice"}, {401, "button"}, {401, "choice"}, {1004, "action"}}) {
            QTest::addRow("%d by %s, disabled since", id, qPrintable(via)) << id << via << true << false;
            // A button drawn disabled takes no click at all.
            if (via != "button")
                QTest::addRow("%d by %s, enabled since", id, qPrintable(via)) << id << via << false << true;
        }
    }
    void regolaCambiataDopoLAggiornamento() {
        QFETCH(int, id);
        QFETCH(QString, via);
        QFETCH(bool, primaAbilitato);
        QFETCH(bool, oraAbilitato);
        Ribbon r(Tabella());
        // An idle refresh between the change of the rule and the click would bring the state up to
        // date and leave nothing to test.
        r.ImpostaIntervalloInattivo(0);
        Registro reg;
        reg.Collega(r);
        // This rule is what the refresh below shows; the one set after it stays unknown to the
        // ribbon until the click.
        reg.regole[id] = {primaAbilitato, false};
        r.Aggiorna();
        reg.regole[id] = {oraAbilitato, false};
        QCOMPARE(r.Stato(id).abilitato, primaAbilitato);  // not refreshed yet
        if (via == "choice") {
            // The result follows the new rule and not the state on show, so the handler must be
            // asked again at the moment of choice.
            QCOMPARE(r.Scegli(id), oraAbilitato);
        } else if (via == "button") {
            // A disabled button takes no click: enable the drawn one as the
            // stale state would have it.
            r.Pulsante(id)->setEnabled(true);
            r.Pulsante(id)->click();
        } else {
            // QAction ignores a trigger while it is disabled. Enabling it lets the trigger reach
            // the ribbon, which then has to decide by the new rule.
            r.Azione(id)->setEnabled(true);
            r.Azione(id)->trigger();
        }
        QCOMPARE(reg.eseguiti, oraAbilitato ? std::vector<Long>{id} : std::vector<Long>{});
        // The state on show catches up in both directions, also when the command was refused: a
        // control shown enabled whose rule now disables it runs nothing and ends up disabled.
        QCOMPARE(r.Stato(id).abilitato, oraAbilitato);
        QCOMPARE(r.Azione(id)->isEnabled(), oraAbilitato);
    }

    // The command's own change shows at once.
    void aggiornaDopoIlComando() {
        Ribbon r(Tabella());
        Registro reg;
        reg.Collega(r);
        // Set after Collega, this replaces only the command handler; the update handler of the
        // record stays and reads the rule that the command writes.
        r.ImpostaEsegui([&reg](Long id) {
            reg.eseguiti.push_back(id);
            reg.regole[414] = {true, true};
        });
        r.Aggiorna();
        QVERIFY(!r.Azione(414)->isChecked());
        QVERIFY(r.Scegli(414));
        // No refresh is asked for here: the mark can appear only if Scegli refreshes after running
        // the command. A refresh before it would still see the old rule.
        QVERIFY(r.Azione(414)->isChecked());
    }

    void timerInattivoFermoSottoFinestraModale() {
        Ribbon r(Tabella());
        Registro reg;
        reg.Collega(r);
        r.ImpostaIntervalloInattivo(10);
        // More than two refreshes with nobody touching the ribbon show that the timer repeats.
        QTRY_VERIFY(reg.aggiornamenti > 2);

        QDialog modale;
        modale.setWindowModality(Qt::ApplicationModal);
        modale.show();
        // The count is taken only once the dialog is the active modal window, because a tick
        // before that may still refresh.
        QTRY_VERIFY(QApplication::activeModalWidget() == &modale);
        const int sotto = reg.aggiornamenti;
        // At 10 ms a running timer would have room for about fifteen ticks in this time, so an
        // unchanged count means it was held.
        QTest::qWait(150);
        QCOMPARE(reg.aggiornamenti, sotto);
        modale.close();
        // Closing the dialog is enough to resume; the interval is not set again.
        QTRY_VERIFY(reg.aggiornamenti > sotto);

        // An interval of 0 turns the timer off; 60 ms would otherwise hold about six ticks.
        r.ImpostaIntervalloInattivo(0);
        const int fermo = reg.aggiornamenti;
        QTest::qWait(60);
        QCOMPARE(reg.aggiornamenti, fermo);
    }

    void areaLiberaSottoIlRibbon() {
        QWidget finestra;
        auto* layout = new QVBoxLayout(&finestra);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* r = new Ribbon(Tabella(), &finestra);
        layout->addWidget(r);
        // The stretch takes the height that is left, so the ribbon keeps its own when the window
        // grows.
        layout->addStretch(1);
        finestra.resize(1300, 700);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        const int h = r->height();
        QVERIFY(h > 90 && h < 160);
        // The free area is in the window's coordinates and begins where the ribbon ends: with a
        // ribbon 120 high it would be 1300 by 580, starting at y 120.
        QCOMPARE(r->RettangoloCliente(), QRect(0, h, 1300, 700 - h));
        // The spy is attached after the window is shown, so layout changes during the first show
        // are not counted.
        QSignalSpy spia(r, &Ribbon::AreaClienteCambiata);
        finestra.resize(1400, 801);
        QTRY_VERIFY(spia.count() > 0);
        QCOMPARE(r->RettangoloCliente(), QRect(0, h, 1400, 801 - h));
        // Without a window around it there is no area below the ribbon, and it answers with its
        // own rectangle.
        Ribbon solo(Tabella());
        QCOMPARE(solo.RettangoloCliente(), solo.rect());
    }

    // Drawn at its natural width: every caption fits its button and its
    // group, large buttons share one height, small ones stack three high.
    void disegnoSenzaTagli() {
        QWidget finestra;
        auto* r = new Ribbon(Tabella(), &finestra);
        // The window gets exactly the width the ribbon asks for, so a size hint that is too small
        // shows up as a cut button or caption.
        finestra.resize(r->sizeHint().width(), 400);
        r->setGeometry(0, 0, r->sizeHint().width(), r->sizeHint().height());
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        for (QToolButton* b : r->findChildren<QToolButton*>()) {
            // A button narrower or lower than its own size hint would cut its text or icon. The
            // search goes through the nested widgets, so the group buttons are included.
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->toolTip()));
            QVERIFY2(b->height() >= b->sizeHint().height(), qPrintable(b->toolTip()));
            QVERIFY2(r->rect().contains(QRect(b->mapTo(r, QPoint(0, 0)), b->size())), qPrintable(b->toolTip()));
        }
        for (QLabel* l : r->findChildren<QLabel*>()) {
            // A label draws text wider than itself cut off, so its width is compared with the
            // measured width of the caption.
            QVERIFY2(l->width() >= l->fontMetrics().horizontalAdvance(l->text()), qPrintable(l->text()));
            QVERIFY(r->rect().contains(QRect(l->mapTo(r, QPoint(0, 0)), l->size())));
        }
        // A plain large button and a large drop-down are compared, since the two kinds could
        // differ in height.
        QCOMPARE(r->Pulsante(140)->height(), r->Pulsante(165)->height());
        // 320 and 326 are the first and third small buttons of their group and share a column; 322
        // is the fourth and must start the next one.
        QCOMPARE(r->Pulsante(320)->mapTo(r, QPoint()).x(), r->Pulsante(326)->mapTo(r, QPoint()).x());
        QVERIFY(r->Pulsante(322)->mapTo(r, QPoint()).x() > r->Pulsante(326)->mapTo(r, QPoint()).x());

        const QImage img = r->grab().toImage();
        QVERIFY(!img.isNull());
        std::set<QRgb> colori;
        // One pixel in four is enough to count distinct colours, at a quarter of the work.
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2) colori.insert(img.pixel(x, y));
        QVERIFY(colori.size() > 50);  // icons, text and frames, not a flat fill
        // Setting this variable to a path saves the picture for viewing; the outcome of the test
        // doesn't depend on it.
        if (qEnvironmentVariableIsSet("VANTORA_RIBBON_PNG")) img.save(qEnvironmentVariable("VANTORA_RIBBON_PNG"));
    }

    void icone() {
        std::set<QByteArray> immagini;
        for (const std::string& k : kChiaviDelleTabelle) {
            const auto& chiavi = ChiaviIcone();
            QVERIFY2(std::find(chiavi.begin(), chiavi.end(), k) != chiavi.end(), k.c_str());
            for (const int lato : {16, 32}) {
                const QImage img = ImmagineIcona(k, lato).toImage();
                QCOMPARE(img.size(), QSize(lato, lato));
                // Counts the pixels that are more than half opaque. At 16 pixels a side an icon
                // needs 33 to 255 of them, at 32 pixels 129 to 1023.
                int pieni = 0;
                for (int y = 0; y < lato; ++y)
                    for (int x = 0; x < lato; ++x) pieni += qAlpha(img.pixel(x, y)) > 128 ? 1 : 0;
                QVERIFY2(pieni > lato * lato / 8, k.c_str());  // a picture, not a speck
                QVERIFY2(pieni < lato * lato, k.c_str());      // nor a full square
            }
            QVERIFY(!IconaRibbon(k).isNull());
            // Apart from the 16-pixel copies of the file commands, every
            // key has its own picture.
            if (k != "arp16" && k != "sav16" && k != "savas16") {
                const QImage img = ImmagineIcona(k, 32).toImage();
                // The set takes a copy of the image bytes and refuses one it already holds, so two
                // keys with the same picture fail at the second. Comparing at one size keeps the
                // byte lengths equal.
                QVERIFY2(immagini.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes())).second,
                         k.c_str());
            }
        }
        // An empty or unknown key gives a null picture and a null icon, not a placeholder; the
        // menu entry without a key relies on this.
        QVERIFY(ImmagineIcona("", 32).isNull());
        QVERIFY(ImmagineIcona("nessuna", 16).isNull());
        QVERIFY(IconaRibbon("").isNull());
        QVERIFY(IconaRibbon("nessuna").isNull());
    }
};

VANTORA_QTEST_MAIN_INTERFACCIA(RibbonTest)
#include "ribbon_test.moc"
