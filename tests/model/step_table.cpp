// The step table: each step stands for one listing line, performs its actions in this order and
// names the step after it. Step 170, the end of the run, is the stop action (window_model.cpp).
#include "window_model.h"

namespace {

QString printed(int value) {
    return QStringLiteral("%1").arg(value, 3);
}

}  // namespace

int WindowModel::performStep(int step) {
    ModelDisplay &d = display_;
    int &i = view_.x_i;
    auto &a = view_.a;
    switch (step) {
        case 0:  // for i := 0 to 10 do (entry)
            d.highlightLine(6);
            d.clearScreen();
            showI(0);
            d.markBlock({6, 7});
            return 10;
        case 10:  // A[i] := i;
            d.highlightLine(7);
            d.markRead(CellI);
            a[i] = i;
            d.setCaption(i, QString::number(a[i]));
            d.clearArrayMarks();
            d.markArrayWritten(i);
            return 20;
        case 20:  // for i := 0 to 10 do (next pass)
            d.highlightLine(6);
            d.clearArrayMarks();
            showI(i + 1);
            return i > 10 ? 30 : 10;
        case 30:  // for i := 0 to 10 do (entry)
            d.highlightLine(8);
            showI(0);
            d.markBlock({8, 9});
            return 40;
        case 40:  // write(A[i]:3);
            d.highlightLine(9);
            d.markIdle(CellI);
            d.clearArrayMarks();
            d.markArrayRead(i);
            d.write(printed(a[i]));
            return 50;
        case 50:  // for i := 0 to 10 do (next pass)
            d.highlightLine(8);
            d.clearArrayMarks();
            showI(i + 1);
            return i > 10 ? 60 : 40;
        case 60:  // writeln;
            d.highlightLine(10);
            d.markIdle(CellI);
            d.markBlock({});
            d.clearArrayMarks();
            d.addLine(QString());
            d.addLine(QString());
            return 65;
        case 65:  // k := A[10];
            d.highlightLine(11);
            d.markBlock({});
            showK(a[10]);
            d.clearArrayMarks();
            d.markArrayRead(10);
            return 70;
        case 70:  // for i := 0 to 9 do (entry)
            d.highlightLine(12);
            d.markIdle(CellK);
            showI(0);
            d.markBlock({12, 13});
            return 80;
        case 80:  // A[i] := A[i+1];
            d.highlightLine(13);
            d.markIdle(CellI);
            a[i] = a[i + 1];
            d.setCaption(i, QString::number(a[i]));
            d.clearArrayMarks();
            d.markArrayWritten(i);
            d.markArrayRead(i + 1);
            return 90;
        case 90:  // for i := 0 to 9 do (next pass)
            d.highlightLine(12);
            d.clearArrayMarks();
            showI(i + 1);
            return i > 9 ? 95 : 80;
        case 95:  // A[0] := k;
            d.highlightLine(14);
            d.markBlock({});
            d.markIdle(CellI);
            d.markRead(CellK);
            a[0] = view_.x_k;
            d.setCaption(0, QString::number(view_.x_k));
            d.clearArrayMarks();
            d.markArrayWritten(0);
            return 100;
        case 100:  // for i := 0 to 10 do (entry)
            d.highlightLine(15);
            d.markIdle(CellK);
            d.clearArrayMarks();
            showI(0);
            d.markBlock({15, 16});
            return 110;
        case 110:  // write(A[i]:3);
            d.highlightLine(16);
            d.markIdle(CellI);
            d.clearArrayMarks();
            d.markArrayRead(i);
            d.write(printed(a[i]));
            return 120;
        case 120:  // for i := 0 to 10 do (next pass)
            d.highlightLine(15);
            d.clearArrayMarks();
            showI(i + 1);
            return i > 10 ? 170 : 110;
        default:
            return -1;
    }
}
