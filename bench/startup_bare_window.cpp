// The yardstick of the start-up figure: a bare Qt program that shows a table window the size of
// the budget item window, with six titled columns and ten rows, saves it as a PNG once it is up
// and ends, as `karvo-host --screenshot PATH` does with the budget item window.
#include <QApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PATH.png\n", argv[0]);
        return 2;
    }
    QStandardItemModel model(10, 6);
    model.setHorizontalHeaderLabels({QStringLiteral("Empresa"), QStringLiteral("Objeto de Custo"),
                                     QStringLiteral("Tipo"), QStringLiteral("Orçado"),
                                     QStringLiteral("Distribuido"), QStringLiteral("Saldo")});
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            model.setItem(row, column, new QStandardItem(QString::number(row * 1000.5 + column, 'f', 2)));
    QTableView view;
    view.setModel(&model);
    view.resize(1008, 609);
    view.show();
    bool saved = false;
    QTimer::singleShot(0, &view, [&] {
        saved = view.grab().save(QString::fromLocal8Bit(argv[1]), "PNG");
        view.close();
    });
    app.exec();
    return saved ? 0 : 1;
}
