// What the toolkit keeps of its own dialogs (the file dialog's last folder,
// history and side bar; the colour dialog's custom colours) goes into the
// program's settings folder, beside registry.ini: a file dialog opened and
// closed, answered or cancelled, leaves nothing in the home folder, and
// nothing of the user's other programs is read or changed there.
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ui/widgets/aspetto.h"
#include "ui/widgets/dialogo_file_qt.h"

using namespace vantora::widgets;
namespace fs = std::filesystem;

namespace {

// The folders of the run, made before the toolkit starts: the home folder
// and the program's settings folder apart.
fs::path g_radice;
fs::path Casa() { return g_radice / "casa"; }
fs::path Impostazioni() { return g_radice / "impostazioni"; }

// Every file under `cartella`, one a line.
std::string FileSotto(const fs::path& cartella) {
    std::string elenco;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(cartella, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (!it->is_directory()) elenco += it->path().string() + "\n";
    return elenco;
}

std::string Leggi(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

class TestImpostazioniToolkit : public QObject {
    Q_OBJECT
private slots:
    // The file dialog, answered with a file or cancelled: its settings are
    // in the program's folder, the home folder holds nothing.
    void fileDialogKeepsItsSettingsInTheProgramsFolder_data() {
        QTest::addColumn<bool>("risposta");
        QTest::newRow("a file chosen") << true;
        QTest::newRow("cancelled") << false;
    }
    void fileDialogKeepsItsSettingsInTheProgramsFolder() {
        QFETCH(bool, risposta);
        const fs::path lavoro = g_radice / (risposta ? "lavoro-scelto" : "lavoro-annullato");
        fs::create_directories(lavoro);
        std::ofstream(lavoro / "lavoro.vtr") << "x";
        vantora::RichiestaFile r;
        r.titolo = "Apri";
        r.filtro = "File dati (*.vtr)|*.vtr";
        r.cartellaIniziale = lavoro.string();
        r.fileDeveEsistere = true;
        QTimer::singleShot(0, [risposta] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (d == nullptr) return;
            if (!risposta) {
                d->reject();
                return;
            }
            auto* nome = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (nome == nullptr) {
                d->reject();
                return;
            }
            nome->setText(QStringLiteral("lavoro.vtr"));
            QTest::keyClick(nome, Qt::Key_Return);
        });
        DialogoFileQt dialogo;
        const std::optional<std::string> scelto = dialogo.Scegli(r);
        QCOMPARE(scelto.has_value(), risposta);

        QVERIFY2(FileSotto(Casa()).empty(), FileSotto(Casa()).c_str());
        const fs::path conf = Impostazioni() / "QtProject.conf";
        QVERIFY2(fs::exists(conf), FileSotto(g_radice).c_str());
        QVERIFY2(Leggi(conf).find("lavoro-") != std::string::npos, Leggi(conf).c_str());
    }

    // The colour dialog's custom colours, kept when a dialog goes, are in
    // the program's folder as well.
    void colourDialogKeepsItsColoursInTheProgramsFolder() {
        ImpostazioniToolkitNellaCartella();
        QColorDialog::setCustomColor(0, QColor(12, 34, 56));
        {
            QColorDialog d;
            d.setOption(QColorDialog::DontUseNativeDialog, true);
        }
        QVERIFY2(FileSotto(Casa()).empty(), FileSotto(Casa()).c_str());
        QVERIFY2(Leggi(Impostazioni() / "QtProject.conf").find("customColors") != std::string::npos,
                 Leggi(Impostazioni() / "QtProject.conf").c_str());
    }
};

int main(int argc, char** argv) {
    // Before the toolkit reads where its settings go.
    char modello[] = "/tmp/impostazioni-toolkit-XXXXXX";
    if (mkdtemp(modello) == nullptr) return 1;
    g_radice = modello;
    fs::create_directories(Casa());
    fs::create_directories(Impostazioni());
    setenv("HOME", Casa().c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    setenv("VANTORA_CONFIG_DIR", Impostazioni().c_str(), 1);
    int esito = 0;
    {
        QApplication app(argc, argv);
        TestImpostazioniToolkit prova;
        esito = QTest::qExec(&prova, argc, argv);
    }
    // Whatever the toolkit wrote as it closed, outside the settings folder.
    const std::string rimasti = FileSotto(Casa());
    if (!rimasti.empty()) {
        std::fprintf(stderr, "left in the home folder:\n%s", rimasti.c_str());
        esito = 1;
    }
    std::error_code ec;
    fs::remove_all(g_radice, ec);
    return esito;
}

#include "impostazioni_toolkit_qtest.moc"
