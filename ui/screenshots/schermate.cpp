// vantora-schermate: opens a job in the main window as the program does and
// saves pictures of the window in each panel state and of each drop-down
// list, for a look at what the user sees. Run by scripts/screenshots under a
// virtual display; the pictures go to the folder VANTORA_SCHERMATE_DIR.
#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/lavoro.h"
#include "app/run_calculation.h"
#include "archive/text_archive.h"
#include "core/platform/blocco_archivio.h"
#include "core/platform/file_dialog.h"
#include "app/salva_archivio.h"
#include "archive/save.h"
#include "app/uscita.h"
#include "app/wiring.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "exchange/risu_geo.h"
#include "app/startup.h"
#include "ui/screenshots/schermate_stratigrafie.h"
#include "ui/screenshots/schermate_terreni.h"
#include "present/window/altre_finestre.h"
#include "present/window/esegui.h"
#include "present/planview/esporta.h"
#include "present/report/finestre_relazione.h"
#include "ui/widgets/attendi.h"
#include "ui/main/calcola.h"
#include "ui/main/finestre.h"
#include "ui/main/frm_main.h"
#include "ui/main/info.h"
#include "ui/widgets/messaggi_qt.h"
#include "ui/screenshots/schermate_pannelli.h"
#include "present/window/stato_finestra.h"
#include "ui/widgets/dialogo_file_qt.h"
#include "ui/widgets/aspetto.h"
#include "ui/widgets/ribbon.h"
#include "ui/widgets/rich_text.h"
#include "ui/screenshots/schermate_relazione.h"
#include "ui/screenshots/schermate_grafici.h"
#include "ui/screenshots/schermate_risultati.h"
#include "ui/screenshots/schermate_voci.h"
#include "ui/screenshots/schermate_annullati.h"
#include "ui/screenshots/schermate_caratt.h"
#include "ui/screenshots/schermate_domande_lavoro.h"
#include "ui/screenshots/schermate_form2.h"
#include "ui/screenshots/schermate_manuale.h"
#include "ui/screenshots/schermate_pref.h"
#include "ui/screenshots/schermate_profonde.h"

namespace {

using namespace vantora;
using namespace vantora::ui;
using namespace vantora::widgets;

// Shows every message on stderr and keeps it, so that the pictures can show
// the boxes the program put up.
class MessaggiTenuti : public InterfacciaMessaggi {
public:
    Risposta Mostra(const Messaggio& m) override {
        messaggi.push_back(m);
        return stderr_.Mostra(m);
    }
    std::vector<Messaggio> messaggi;

private:
    MessaggiSuStderr stderr_;
};

// The whole screen.
void SalvaSchermo(const QString& percorso) {
    QScreen* schermo = QGuiApplication::primaryScreen();
    if (schermo == nullptr || !schermo->grabWindow(0).save(percorso))
        std::fprintf(stderr, "not saved: %s\n", qPrintable(percorso));
}

// The main window as the program places it on the screen, the ribbon's
// results list open, and the project's save dialog over it, each as the
// whole screen shows it.
int SchermateSchermo(FrmMain* f, const QString& cartella, const std::function<void(int)>& attendi) {
    f->show();
    attendi(800);
    SalvaSchermo(cartella + QStringLiteral("/schermo-principale.png"));
    Ribbon* r = f->CommandBars();
    for (Long id : {161, 165}) {
        QMenu* m = r->Elenco(id);
        QAbstractButton* b = r->Pulsante(id);
        if (m == nullptr || b == nullptr) continue;
        m->popup(b->mapToGlobal(QPoint(0, b->height())));
        attendi(300);
        SalvaSchermo(cartella + QStringLiteral("/schermo-elenco-%1.png").arg(id));
        m->hide();
    }
    // The dialog the "Salva" command asks for.
    SceltaFile* precedente = &SceltaInUso();
    SceltaFileScritta scritta;
    ImpostaSceltaFile(&scritta);
    DialogoSalvaProgetto progetto;
    std::string nome = Mod.NomeLavoro;
    (void)progetto.DialogoSalva(nome);
    ImpostaSceltaFile(precedente);
    if (!scritta.richieste.empty()) {
        std::unique_ptr<QFileDialog> d(DialogoFileQt::CreaFinestra(scritta.richieste.front(), f));
        d->show();
        attendi(600);
        SalvaSchermo(cartella + QStringLiteral("/schermo-salva.png"));
        d->hide();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ImpostaDateToolkit(LinguaIngleseRegistrata());
    QApplication app(argc, argv);
    ImpostaCarattereInterfaccia();
    ImpostaLinguaToolkit(LinguaIngleseRegistrata());
    const QString cartella = qEnvironmentVariable("VANTORA_SCHERMATE_DIR", QStringLiteral("build/screenshots"));
    QDir().mkpath(cartella);
    const auto salva = [&cartella](QWidget* w, const QString& nome) {
        const QString percorso = cartella + QLatin1Char('/') + nome + QStringLiteral(".png");
        if (!w->grab().save(percorso)) std::fprintf(stderr, "not saved: %s\n", qPrintable(percorso));
    };

    MessaggiTenuti messaggi;
    ImpostaMessaggi(&messaggi);
    CollegaTuttiServizi();
    FinestreDesktop finestre;
    finestre.Collega();
    std::vector<std::string> argomenti;
    const QStringList lista = QApplication::arguments();
    for (qsizetype i = 1; i < lista.size(); ++i) argomenti.push_back(lista[i].toStdString());
    const StatoAvvio stato = Main(RigaComandoDaArgomenti(argomenti));
    if (stato.finestra != FinestraIniziale::Principale) return 1;

    FrmMain* f = finestre.Principale();
    if (qEnvironmentVariableIsSet("VANTORA_SCHERMATE_SCHERMO"))
        return SchermateSchermo(f, cartella, [](int ms) { Attendi(ms); });
    // The messages of the start-up, as their boxes show them.
    for (std::size_t k = 0; k < messaggi.messaggi.size(); ++k) {
        std::unique_ptr<QMessageBox> box = MessaggiQt::CreaFinestra(messaggi.messaggi[k], nullptr);
        box->show();
        Attendi(200);
        salva(box.get(), QStringLiteral("avvio-messaggio-%1").arg(k + 1));
        box->hide();
    }
    f->resize(1400, 900);
    f->show();
    Attendi(500);
    salva(f, QStringLiteral("principale-stato-0"));

    // A calculation log in the side text, to see the text box at work.
    std::string log;
    if (CalcoliProgramma()[1]) log = CalcoliProgramma()[1]();
    for (Integer s : {1, 3, 4, 5, 6, 7, 8, 9}) {
        StatoFinestra().StatoPannello = s;
        f->Ridisponi();
        Altre().VistaEstesaRisultati();
        f->RichTextBox1()->ImpostaRTF(log);
        Attendi(200);
        salva(f, QStringLiteral("principale-stato-%1").arg(s));
    }
    StatoFinestra().StatoPannello = 0;
    f->Ridisponi();
    // The window made as narrow as it goes: the ribbon's captions whole.
    f->resize(900, 700);
    Attendi(300);
    salva(f, QStringLiteral("principale-stretta"));
    f->resize(1400, 900);
    Attendi(300);
    SchermatePannelli(f, salva);

    Ribbon* r = f->CommandBars();
    for (Long id : {99, 326, 325, 105, 155, 160, 161, 162, 164, 165}) {
        QMenu* m = r->Elenco(id);
        if (m == nullptr) continue;
        QAbstractButton* b = r->Pulsante(id);
        const QPoint punto = b != nullptr ? b->mapToGlobal(QPoint(0, b->height())) : f->mapToGlobal(QPoint(40, 40));
        m->popup(punto);
        Attendi(300);
        salva(m, QStringLiteral("elenco-%1").arg(id));
        m->hide();
    }

    // The calculation window during a run (as the solver starts, over the
    // waiting document) and once the log is shown, for kinds 1, 2 and 4.
    for (Integer tipo : {1, 2, 4}) {
        if (!CalcoliProgramma()[tipo]) continue;
        FrmCalcola calcolo(tipo, f);
        const auto solutore = CalcoliProgramma()[tipo];
        CalcoliProgramma()[tipo] = [&, solutore] {
            salva(&calcolo, QStringLiteral("calcolo-%1-in-corso").arg(tipo));
            return solutore();
        };
        calcolo.show();
        for (int i = 0; i < 600 && !calcolo.Concluso(); ++i) Attendi(50);
        CalcoliProgramma()[tipo] = solutore;
        Attendi(200);
        salva(&calcolo, QStringLiteral("calcolo-%1").arg(tipo));
        calcolo.Command1->click();
        Attendi(100);
    }

    // Launch mode 4 without the previous pass's results (no "RISU.GEO"):
    // the Winkler run from the settlements, its log and the map it leaves.
    if (Mod.ModoInterazione == 4 && CalcoliProgramma()[5]) {
        {
            const std::size_t prima = messaggi.messaggi.size();
            FrmCalcola calcolo(5, f);
            calcolo.show();
            for (int i = 0; i < 600 && !calcolo.Concluso(); ++i) Attendi(50);
            Attendi(200);
            salva(&calcolo, QStringLiteral("calcolo-5"));
            calcolo.Command1->click();
            Attendi(100);
            // The message of the run.
            for (std::size_t k = prima; k < messaggi.messaggi.size(); ++k) {
                std::unique_ptr<QMessageBox> box = MessaggiQt::CreaFinestra(messaggi.messaggi[k], f);
                box->show();
                Attendi(200);
                salva(box.get(), QStringLiteral("calcolo-5-messaggio-%1").arg(k - prima + 1));
                box->hide();
            }
        }
        Esegui(158);
        Attendi(300);
        salva(f, QStringLiteral("winkler-modo-4-modo-8"));
        StatoFinestra().TipoVista = 0;
        StatoFinestra().StatoPannello = 0;
        f->Ridisponi();
        Altre().VistaEstesa();
    }

    grafici::SchermateMappeEGrafici(f, cartella);

    // The about box.
    {
        InfoFrm info(f);
        info.show();
        Attendi(300);
        salva(&info, QStringLiteral("info"));
        info.close();
    }
    // The manual the desktop could not open.
    SchermateManuale(f, salva);

    // The questions: the advice of the save into the exchange folder and the
    // exit questions of this launch mode (answered Cancel, so nothing is
    // written), each built as the program shows it.
    {
        RegistroMessaggi registro;
        registro.risposta = Risposta::Annulla;
        ImpostaMessaggi(&registro);
        MostraMessaggio(TestoConsiglioRisultatiGeo(), "Salvataggio", Icona::Domanda, Pulsanti::SiNo);
        DialogoSalvaProgetto dialogo;
        (void)UscitaProgramma(dialogo);
        ImpostaMessaggi(&messaggi);
        int n = 0;
        for (const Messaggio& m : registro.messaggi) {
            std::unique_ptr<QMessageBox> box = MessaggiQt::CreaFinestra(m, f);
            box->show();
            Attendi(200);
            salva(box.get(), n == 0 ? QStringLiteral("domanda-consiglio") : QStringLiteral("domanda-uscita-%1").arg(n));
            box->hide();
            ++n;
        }
    }

    // "Apri" on the job's own archive cut 300 bytes after the start of its
    // mat nodes: the refusal as its box shows it; the job stays open.
    {
        std::string archivio;
        if (ComponiArchivio(archivio).ok) {
            const std::string marca = "Nodi platee inizio\r\n";
            const std::size_t p = archivio.find(marca);
            const QString percorso = cartella + QStringLiteral("/tagliato.vtr");
            QFile file(percorso);
            if (p != std::string::npos && file.open(QIODevice::WriteOnly)) {
                const std::string taglio = archivio.substr(0, p + marca.size() + 300);
                file.write(taglio.data(), static_cast<qint64>(taglio.size()));
                file.close();
                RegistroMessaggi registro;
                ImpostaMessaggi(&registro);
                SceltaFileScritta scelta;
                scelta.risposte = {percorso.toStdString()};
                SceltaFile* precedente = &SceltaInUso();
                ImpostaSceltaFile(&scelta);
                (void)CaricaLavoro(VistaLavoro{});
                ImpostaSceltaFile(precedente);
                ImpostaMessaggi(&messaggi);
                QFile::remove(percorso);
                for (const Messaggio& m : registro.messaggi) {
                    std::unique_ptr<QMessageBox> box = MessaggiQt::CreaFinestra(m, f);
                    box->show();
                    Attendi(200);
                    salva(box.get(), QStringLiteral("apri-archivio-tagliato"));
                    box->hide();
                }
            }
        }
    }

    // A save as into a folder that does not exist: its message over the
    // main window, in Italian and English.
    for (const Integer inglese : {0, 1}) {
        const Integer lingua = Mod.LinguaInglese;
        Mod.LinguaInglese = inglese;
        RegistroMessaggi registro;
        ImpostaMessaggi(&registro);
        (void)SalvaArchivioSu(QDir(cartella).absoluteFilePath(QStringLiteral("manca/Esempio.vtr")).toStdString());
        ImpostaMessaggi(&messaggi);
        Mod.LinguaInglese = lingua;
        if (registro.messaggi.empty()) continue;
        QPixmap immagine = f->grab();
        std::unique_ptr<QMessageBox> box = MessaggiQt::CreaFinestra(registro.messaggi.front(), f);
        box->show();
        Attendi(200);
        salva(box.get(), inglese != 0 ? QStringLiteral("salvataggio-non-riuscito-en")
                                      : QStringLiteral("salvataggio-non-riuscito"));
        const QPixmap finestra = box->grab();
        box->hide();
        QPainter p(&immagine);
        p.drawPixmap((immagine.width() - finestra.width()) / 2, (immagine.height() - finestra.height()) / 2, finestra);
        p.end();
        QLabel quadro;
        quadro.setPixmap(immagine);
        quadro.resize(immagine.size());
        salva(&quadro, inglese != 0 ? QStringLiteral("salvataggio-non-riuscito-principale-en")
                                    : QStringLiteral("salvataggio-non-riuscito-principale"));
    }

    // The start on an exchange folder that another Vantora program holds.
    {
        const Messaggio m{TestoCartellaScambioOccupata(Mod.CartellaScambio), TitoloAvviso(), Icona::Avviso, Pulsanti::Ok};
        std::unique_ptr<QMessageBox> box = MessaggiQt::CreaFinestra(m, f);
        box->show();
        Attendi(200);
        salva(box.get(), QStringLiteral("messaggio-cartella-occupata"));
        box->hide();
    }

    // Apri on a project archive that another Vantora program holds, and on
    // one another program locks; Salva con Nome onto one another program
    // locks; an archive on a disk that keeps no locks; the hand-back of a job whose
    // stratigraphies were all taken away; an exit without settlement results
    // beside an earlier RISU.GEO.
    for (const auto& [testo, nome] :
         {std::pair<std::string, QString>{TestoArchivioInUsoApertura("C:\\Lavori\\Esempio.vtr"),
                                          QStringLiteral("messaggio-archivio-in-uso")},
          {TestoArchivioBloccatoApertura("C:\\Lavori\\Esempio.vtr"), QStringLiteral("messaggio-archivio-bloccato")},
          {TestoSalvataggioNonRiuscito(MotivoArchivioBloccato("C:\\Lavori\\Esempio.vtr")),
           QStringLiteral("messaggio-salvataggio-archivio-bloccato")},
          {TestoArchivioNonTenuto("C:\\Lavori\\Esempio.vtr"), QStringLiteral("messaggio-archivio-non-tenuto")},
          {TestoStraGeoSenzaStratigrafie(), QStringLiteral("messaggio-stra-geo-senza-stratigrafie")},
          {TestoRisuGeoPrecedente("C:\\Lavori\\Esempio_data\\geo\\RISU.GEO"),
           QStringLiteral("messaggio-risu-geo-precedente")}}) {
        const Messaggio m{testo, TitoloAvviso(), Icona::Avviso, Pulsanti::Ok};
        std::unique_ptr<QMessageBox> box = MessaggiQt::CreaFinestra(m, f);
        box->show();
        Attendi(200);
        salva(box.get(), nome);
        box->hide();
    }

    SchermateRisultati(f, salva, Attendi);
    voci::SchermateVoci(f, salva, Attendi);
    SchermateStratigrafiaEliminata(f, salva);

    SchermateStratigrafie(salva);
    SchermateTerreni(salva);

    SchermateRelazione(f, salva, cartella);
    SchermatePreferenze(f, salva);
    SchermateForm2(f, salva);
    SchermateProfonde(f, salva);
    SchermateCarattPali(f, salva);
    SchermateAnnullati(f, salva);
    // Last: the job with its combinations numbered 11 to 16.
    voci::SchermateNumerate(f, salva, Attendi);

    // The toolkit's own dialogs in each language of the program.
    for (const bool inglese : {false, true}) {
        ImpostaLinguaToolkit(inglese);
        const QString lingua = inglese ? QStringLiteral("en") : QStringLiteral("it");
        // The open dialog over the job's own folders, as "Apri" sets it up
        // (the job's folder is the exchange folder: its parent shows it).
        RichiestaFile richiesta;
        richiesta.titolo = inglese ? "Open" : "Apri";
        richiesta.filtro = "File dati (*.vtr)|*.vtr";
        richiesta.cartellaIniziale = QFileInfo(QString::fromStdString(Mod.CartellaLavoro) + QStringLiteral("..")).absoluteFilePath().toStdString();
        richiesta.fileDeveEsistere = true;
        std::unique_ptr<QFileDialog> apri(DialogoFileQt::CreaFinestra(richiesta, f));
        apri->show();
        Attendi(300);
        salva(apri.get(), QStringLiteral("dialogo-apri-") + lingua);
        apri->hide();
        // The exchange folder with every file shown: the type column whole.
        {
            RichiestaFile tutti = richiesta;
            tutti.filtro = inglese ? "All files (*.*)|*.*" : "Tutti i file (*.*)|*.*";
            tutti.cartellaIniziale = Mod.CartellaLavoro;
            std::unique_ptr<QFileDialog> d(DialogoFileQt::CreaFinestra(tutti, f));
            d->show();
            Attendi(600);
            salva(d.get(), QStringLiteral("dialogo-apri-tutti-") + lingua);
            d->hide();
        }
        // The report's save dialog as its "Salva" asks for it.
        {
            const int prima = Mod.LinguaInglese;
            Mod.LinguaInglese = inglese ? 1 : 0;
            SceltaFile* precedente = &SceltaInUso();
            SceltaFileScritta scritta;
            ImpostaSceltaFile(&scritta);
            DialogoFile dialogo;
            (void)ComandoSalvaRelazione(dialogo, 1, std::string());
            ImpostaSceltaFile(precedente);
            Mod.LinguaInglese = prima;
            if (!scritta.richieste.empty()) {
                std::unique_ptr<QFileDialog> salvaRel(DialogoFileQt::CreaFinestra(scritta.richieste.front(), f));
                salvaRel->show();
                Attendi(300);
                salva(salvaRel.get(), QStringLiteral("dialogo-salva-relazione-") + lingua);
                salvaRel->hide();
            }
        }
        // The picture export's save dialog, in the job's folder.
        {
            SceltaFile* precedente = &SceltaInUso();
            SceltaFileScritta scritta;
            ImpostaSceltaFile(&scritta);
            const Integer conta = pianta::ContaImmagini();
            (void)pianta::EsportaImmagine(pianta::DialogoSalvataggioComune(), nullptr);
            pianta::ContaImmagini() = conta;
            ImpostaSceltaFile(precedente);
            if (!scritta.richieste.empty()) {
                std::unique_ptr<QFileDialog> esporta(DialogoFileQt::CreaFinestra(scritta.richieste.front(), f));
                esporta->show();
                Attendi(300);
                salva(esporta.get(), QStringLiteral("dialogo-esporta-immagine-") + lingua);
                esporta->hide();
            }
        }
        widgets::ImpostazioniToolkitNellaCartella();
        QColorDialog colore(f);
        colore.setOption(QColorDialog::DontUseNativeDialog, true);
        colore.show();
        Attendi(300);
        salva(&colore, QStringLiteral("dialogo-colore-") + lingua);
        colore.hide();
    }
    ImpostaLinguaToolkit(LinguaIngleseRegistrata());
    // Last of all: it opens another archive in place of the job.
    SchermateDomandeLavoro(f, cartella, salva);
    Serv() = Servizi{};
    ImpostaMessaggi(nullptr);
    return 0;
}
