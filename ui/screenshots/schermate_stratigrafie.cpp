#include "ui/screenshots/schermate_stratigrafie.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/model.h"
#include "core/platform/folders.h"
#include "core/platform/messages.h"
#include "exchange/soils_merge.h"
#include "soils/stratigraphy_editor.h"
#include "ui/editors/frm_strat.h"
#include "ui/widgets/attendi.h"
#include "ui/widgets/albero_terreni.h"
#include "ui/widgets/casella_numerica.h"
#include "ui/widgets/messaggi_qt.h"
#include "ui/widgets/riquadro_retino.h"

namespace vantora::ui {

using widgets::Attendi;

namespace {

void Invio(QWidget* w) {
    QKeyEvent premuto(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &premuto);
    QKeyEvent rilasciato(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &rilasciato);
}

// `testo` typed into `box` and Enter pressed: the editor, with the box
// showing the stored value again, and below the box the refusal as the
// program shows it.
void Rifiuto(FrmStrat& w, QLineEdit* box, const QString& testo, const QString& nome,
             const std::function<void(QWidget*, const QString&)>& salva) {
    RegistroMessaggi registro;
    InterfacciaMessaggi& prima = Messaggi();
    ImpostaMessaggi(&registro);
    box->setFocus(Qt::TabFocusReason);
    box->setText(testo);
    Invio(box);
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    ImpostaMessaggi(&prima);
    QPixmap immagine = w.grab();
    if (!registro.messaggi.empty()) {
        std::unique_ptr<QMessageBox> messaggio = widgets::MessaggiQt::CreaFinestra(registro.messaggi.front(), &w);
        messaggio->show();
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
        const QPixmap finestra = messaggio->grab();
        QPainter p(&immagine);
        // Below the box, or above it when there is no room below, so that
        // the box shows the stored value beside the refusal.
        const int sotto = box->mapTo(&w, QPoint(0, box->height())).y() + 30;
        const int sopra = box->mapTo(&w, QPoint(0, 0)).y() - 30 - finestra.height();
        const int y = sotto + finestra.height() <= immagine.height() ? sotto : std::max(0, sopra);
        p.drawPixmap((immagine.width() - finestra.width()) / 2, y, finestra);
        messaggio->hide();
    }
    QLabel quadro;
    quadro.setPixmap(immagine);
    quadro.resize(immagine.size());
    salva(&quadro, nome);
}

}  // namespace

void SchermateStratigrafie(const std::function<void(QWidget*, const QString&)>& salva) {
    const Modello modello = Mod;
    const auto origini = OrigineTerreniDatabase;
    const auto colori = ColoreTerreniArchivio;
    RegistroMessaggi registro;
    registro.risposta = Risposta::Si;
    ImpostaMessaggi(&registro);
    Mod.ModoInterazione = 1;

    for (int inglese : {0, 1}) {
        Mod = modello;
        Mod.ModoInterazione = 1;
        Mod.LinguaInglese = static_cast<Integer>(inglese);
        FrmStrat w;
        w.Form_Load();
        w.show();
        Attendi(300);
        const QString lingua = inglese ? QStringLiteral("en") : QStringLiteral("it");
        salva(&w, QStringLiteral("strat-lavoro-") + lingua);
        if (inglese) continue;

        // A layer selected, then a soil of the archive.
        const GeometriaColonna& g = w.Geometria();
        if (g.tetto.size() > 2) w.Picture1_MouseDown(1, 0, 60, static_cast<Single>((g.tetto[2] + g.letto[2]) / 2));
        if (auto* r = w.TreeView1()->Radice(); r && r->childCount() > 0) {
            w.TreeView1()->setCurrentItem(r->child(0));
            w.TreeView1_MouseDown(1, 0, -1, -1);
        }
        Attendi(200);
        salva(&w, QStringLiteral("strat-strato-scelto"));

        // A word typed as the selected layer's thickness: refused, the box
        // shows the stored thickness again.
        Rifiuto(w, w.Text1(), QStringLiteral("abc"), QStringLiteral("strat-spessore-rifiuto"), salva);

        // A name typed into the list and Enter: the name is applied and the
        // editor stays open, asking nothing.
        {
            const std::size_t domande = registro.messaggi.size();
            w.Combo1()->setFocus(Qt::TabFocusReason);
            w.Combo1()->setEditText(QStringLiteral("Prova GUI"));
            Invio(w.Combo1());
            Attendi(200);
            if (w.isVisible() && registro.messaggi.size() == domande)
                salva(&w, QStringLiteral("strat-nome-invio"));
            else
                std::fprintf(stderr, "strat-nome-invio: Enter in the list reached the closing question\n");
        }

        // The two menus.
        w.ApriMenu = [&](QMenu* m, QPoint p) {
            m->popup(p);
            Attendi(200);
            salva(m, m == w.MenuDisegno() ? QStringLiteral("strat-menu-strato") : QStringLiteral("strat-menu-purga"));
            salva(&w, m == w.MenuDisegno() ? QStringLiteral("strat-menu-strato-finestra")
                                           : QStringLiteral("strat-menu-purga-finestra"));
            m->hide();
        };
        w.Picture1_MouseDown(2, 0, 60, 200);
        w.TreeView1()->SelezionaRadice();
        w.TreeView1_MouseDown(1, 0, -1, -1);
        w.TreeView1_MouseUp(2, 0, 20, 8);

        // Groundwater at 60 % of the column.
        if (Mod.NumStratigrafie > 0) {
            Stratigrafia& s = Mod.Stratigrafie[Mod.StratigrafiaCorrente];
            Single totale = 0;
            for (Long l = 1; l <= s.NumStrati; ++l) totale += Mod.Strati(s.Id, l).Spessore;
            s.QuotaFalda = 0.6f * totale;
            w.Combo1_Click();
            Attendi(200);
            salva(&w, QStringLiteral("strat-falda"));

            // A typo in the level: refused, the level shown again.
            Rifiuto(w, w.Text2(), QStringLiteral("xyz"), QStringLiteral("strat-falda-rifiuto"), salva);

            // Many thin layers.
            w.Label1()->setText(QStringLiteral("Strato n. 1"));
            for (int i = 0; i < 40; ++i) w.Inserisci_inf_Click();
            Attendi(200);
            salva(&w, QStringLiteral("strat-molti-strati"));
        }
        w.hide();
    }

    // The "Anonimo" start: no archive, no database; the prototype read from
    // the program folder (the picture driver lies two folders below it).
    const std::string programma = CartellaProgramma();
    if (!QFileInfo::exists(QString::fromStdString(programma) + QStringLiteral("/Data/prototipo.trn")))
        ImpostaCartellaProgramma(QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../../bin"))
                                     .absolutePath()
                                     .toStdString());
    Mod = modello;
    Mod.ModoInterazione = 0;
    Mod.LinguaInglese = 0;
    Mod.NomeArchivioStratigrafie = "Anonimo";
    Mod.NomeDatabaseTerreni = "Anonimo";
    Mod.NumStratigrafie = 0;
    Mod.Stratigrafie.ridimensiona(0);
    {
        FrmStrat w;
        w.Form_Load();
        w.show();
        Attendi(300);
        salva(&w, QStringLiteral("strat-anonimo"));
        w.hide();
    }

    ImpostaCartellaProgramma("");
    Mod = modello;
    OrigineTerreniDatabase = origini;
    ColoreTerreniArchivio = colori;
    EditorStrat() = StatoEditorStratigrafie{};
    ImpostaMessaggi(nullptr);
}

}  // namespace vantora::ui
