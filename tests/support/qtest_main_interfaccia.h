// QTEST_MAIN for the programs that measure text: the application takes the
// program's own interface face, as the desktop program does, so that what
// they measure does not depend on the desktop's or the machine's faces.
#pragma once

#include <QApplication>
#include <QTest>

#include "ui/widgets/aspetto.h"

#define VANTORA_QTEST_MAIN_INTERFACCIA(Classe)           \
    int main(int argc, char** argv) {                    \
        QApplication app(argc, argv);                    \
        app.setAttribute(Qt::AA_Use96Dpi, true);         \
        vantora::widgets::ImpostaCarattereInterfaccia(); \
        Classe test;                                     \
        QTEST_SET_MAIN_SOURCE_PATH                       \
        return QTest::qExec(&test, argc, argv);          \
    }
