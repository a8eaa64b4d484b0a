// The export folder dialog on the offscreen platform.
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "core/model.h"
#include "core/platform/messages.h"
#include "present/window/stato_finestra.h"
#include "ui/results/form_velmora.h"

using namespace vantora;
using namespace vantora::ui;

class FormVelmoraTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        StatoFinestra() = StatoFinestraPrincipale{};
        Mod.AnnullaOperazione = 5;
        ImpostaMessaggi(&registro_);
        registro_.messaggi.clear();
    }
    void cleanup() { ImpostaMessaggi(nullptr); }

    void LayoutAndCaption() {
        StatoFinestra().CartellaEsportaCSV = dir_.path().toStdString();
        FormVelmora f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Percorso salvataggio Velmora"));
        QCOMPARE(f.size(), QSize(325, 236));
        QCOMPARE(f.minimumSize(), f.maximumSize());
        QVERIFY(!(f.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(f.Command1()->text(), QStringLiteral("Ok"));
        QCOMPARE(f.Command2()->text(), QStringLiteral("Annulla"));
        QCOMPARE(f.Dir1()->geometry(), QRect(4, 4, 317, 171));
        // The drive list is a list to choose from: nothing in it looks or
        // acts like a box to type a path into.
        QVERIFY(!f.Drive1()->isEditable());
        QVERIFY(f.Drive1()->lineEdit() == nullptr);
        // Loading is quiet: the folder stays as proposed.
        QCOMPARE(QString::fromStdString(StatoFinestra().CartellaEsportaCSV), dir_.path());
    }

    void Buttons_data() {
        QTest::addColumn<int>("azione");
        QTest::addColumn<int>("atteso");
        QTest::newRow("Ok") << 0 << 0;
        QTest::newRow("Annulla") << 1 << -1;
        QTest::newRow("close button") << 2 << -1;
    }
    void Buttons() {
        QFETCH(int, azione);
        QFETCH(int, atteso);
        StatoFinestra().CartellaEsportaCSV = dir_.path().toStdString();
        FormVelmora f;
        f.show();
        if (azione == 0) f.Command1()->click();
        if (azione == 1) f.Command2()->click();
        if (azione == 2) f.close();
        QCOMPARE(static_cast<int>(Mod.AnnullaOperazione), atteso);
        QVERIFY(!f.isVisible());
    }

    // A proposal that does not exist starts at its nearest existing parent,
    // which becomes the folder Ok writes to; picking a folder takes it.
    void StartingFolderAndPick() {
        QDir(dir_.path()).mkpath(QStringLiteral("Casa_data/altro"));
        StatoFinestra().CartellaEsportaCSV = (dir_.path() + QStringLiteral("/Casa_data/GEO")).toStdString();
        FormVelmora f;
        QCOMPARE(QString::fromStdString(StatoFinestra().CartellaEsportaCSV), dir_.path() + QStringLiteral("/Casa_data"));
        auto* modello = static_cast<QFileSystemModel*>(f.Dir1()->model());
        const QString altro = dir_.path() + QStringLiteral("/Casa_data/altro");
        f.Dir1()->setCurrentIndex(modello->index(altro));
        QCOMPARE(QString::fromStdString(StatoFinestra().CartellaEsportaCSV), altro);
        QVERIFY(registro_.messaggi.empty());
    }

    // The proposed folder, far down a long list of folders, is selected, in
    // sight once the tree has listed the folders, and named in the box.
    void ProposedFolderInSightAndNamed() {
        for (int i = 0; i < 60; ++i) QDir(dir_.path()).mkpath(QStringLiteral("a%1").arg(i, 2, 10, QChar('0')));
        const QString proposta = dir_.path() + QStringLiteral("/z_lavoro");
        QDir(dir_.path()).mkpath(QStringLiteral("z_lavoro"));
        StatoFinestra().CartellaEsportaCSV = proposta.toStdString();
        FormVelmora f;
        QCOMPARE(f.Drive1()->currentText(), proposta);
        QCOMPARE(f.Drive1()->itemText(0), QStringLiteral("/"));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto* modello = static_cast<QFileSystemModel*>(f.Dir1()->model());
        QTRY_COMPARE(modello->filePath(f.Dir1()->currentIndex()), proposta);
        QTRY_VERIFY(f.Dir1()->viewport()->rect().contains(f.Dir1()->visualRect(f.Dir1()->currentIndex())));
        QCOMPARE(f.Drive1()->currentText(), proposta);
        // A folder picked in the tree is named in the box.
        const QString altro = dir_.path() + QStringLiteral("/a03");
        f.Dir1()->setCurrentIndex(modello->index(altro));
        QCOMPARE(f.Drive1()->currentText(), altro);
        QCOMPARE(QString::fromStdString(StatoFinestra().CartellaEsportaCSV), altro);
        // Choosing a folder above it in the box goes there.
        f.Drive1()->setCurrentIndex(f.Drive1()->findText(dir_.path()));
        QCOMPARE(QString::fromStdString(StatoFinestra().CartellaEsportaCSV), dir_.path());
        QCOMPARE(f.Drive1()->currentText(), dir_.path());
        QVERIFY(registro_.messaggi.empty());
    }

private:
    QTemporaryDir dir_;
    RegistroMessaggi registro_;
};

QTEST_MAIN(FormVelmoraTest)
#include "form_velmora_qtest.moc"
