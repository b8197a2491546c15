/*
 * Turns a fault record into a Russian sentence for the person whose program was refused or failed.
 * Control starts in describe, which takes the wording for the fault's kind and copies it character
 * by character; at a percent sign it calls fillPlaceholder, which appends the matching detail, a
 * description of what was found, or a phrase from one of three language tables. The link between
 * the parts is positional: whoever builds a fault must put its details in the order that the
 * wording for that kind reads them. Apart from the constant phrase tables, built on first use,
 * nothing is kept between calls. describeFailedRun wraps the same sentence with the line number.
 */
#include <cstddef>
#include <functional>
#include <map>

#include "faults/fault.h"

namespace engine {

namespace {

// The wording of each kind: %1, %2, ... stand for its details in order, %g1 for the first in
// groups of digits, %f for what was found where something else was due, %p for the feature
// the first names, %y for the Python feature the first names, %c for the C++ one.
const char *wordingOf(FaultKind kind) {
    // The switch has no default, so a compiler that checks enum switches can point out a kind
    // added without a wording. The wordings are fragments without a final full stop, because
    // describeFailedRun sets them after a colon. When a wording changes, its placeholders must
    // still agree with the order in which the details are filled in.
    switch (kind) {
        case FaultKind::UnclosedComment:
            return "комментарий не закрыт";
        case FaultKind::NumberTooLarge:
            return "слишком большое число";
        case FaultKind::LetterAfterNumber:
            return "после числа не может сразу идти буква";
        case FaultKind::UnclosedString:
            return "строка не закрыта кавычкой";
        case FaultKind::UnknownCharacter:
            return "непонятный знак «%1»";
        case FaultKind::UnclosedBracket:
            return "скобка «%1» не закрыта";
        case FaultKind::UnmatchedBracket:
            return "скобка «%1» не была открыта";
        // The first detail is the closing bracket and the second is the bracket it fails to match.
        // With details ")" and "[" the result is: скобка «)» закрывает не «[». Swapping them still
        // gives a sentence that reads well, but with the opposite meaning.
        case FaultKind::BracketMismatch:
            return "скобка «%1» закрывает не «%2»";
        case FaultKind::IndentMatchesNoBlock:
            return "отступ не совпадает ни с одним из внешних блоков";
        case FaultKind::TabsAndSpacesMixed:
            return "в отступе смешаны табуляции и пробелы";
        case FaultKind::LeadingZeros:
            return "целое число не может начинаться с нуля";
        case FaultKind::RealNumberUnsupported:
            return "вещественные числа пока не поддерживаются";
        case FaultKind::NumberBaseUnsupported:
            return "числа в других системах счисления пока не поддерживаются";
        case FaultKind::EscapeByCodeUnsupported:
            return "коды символов в строке пока не поддерживаются";
        // The # belongs to the wording, so the detail is the bare name of the directive: "define"
        // gives #define. A detail that carried its own # would show it twice.
        case FaultKind::DirectiveUnsupported:
            return "директива #%1 пока не поддерживается: можно только подключать заголовки, "
                   "#include <...>";
        case FaultKind::HeaderNameExpected:
            return "после #include нужно имя заголовка в угловых скобках: #include <iostream>";
        case FaultKind::TextAfterInclude:
            return "после #include <...> в той же строке ничего больше не пишут";
        case FaultKind::OctalNumberUnsupported:
            return "число с нулём впереди в C++ восьмеричное: такие числа пока не поддерживаются";
        case FaultKind::NumberSuffixUnsupported:
            return "суффикс %1 у числа пока не поддерживается";
        case FaultKind::DigitSeparatorUnsupported:
            return "разделители разрядов (') в числах пока не поддерживаются";
        case FaultKind::CharacterLiteralUnsupported:
            return "символы в одинарных кавычках пока не поддерживаются: строку пишут в двойных";
        // The backslashes are doubled for the C++ compiler; the reader sees \n, \t, \\, \" and \'.
        // The detail should hold the escape as it is to be shown, since it is printed between the
        // quotes unchanged.
        case FaultKind::EscapeUnsupported:
            return "«%1» в строке пока не поддерживается: можно \\n, \\t, \\\\, \\\" и \\'";
        case FaultKind::StringPrefixUnsupported:
            return "строки с приставкой %1 пока не поддерживаются";
        case FaultKind::StringSuffixUnsupported:
            return "суффикс %1 у строки пока не поддерживается";
        case FaultKind::OperatorUnsupported:
            return "операция «%1» пока не поддерживается";
        case FaultKind::ExpectedProgramStart:
            return "ожидается begin: начало программы";
        // %1 takes the first detail and %f, for a token, the last one. With details ";" and "end"
        // the text is: ожидается «;», а здесь «end». A fault with a token found therefore needs
        // both details, in this order; with only one, the expected symbol would be printed again
        // as the found one. When the text or the line ended instead, the first detail is enough.
        case FaultKind::ExpectedSymbol:
            return "ожидается «%1», а здесь %f";
        // Unlike the symbol above, the expected word is printed without quotes, so the detail
        // appears exactly as given. The wordings below that have only %f need a single detail, the
        // found token, which is then both first and last.
        case FaultKind::ExpectedWord:
            return "ожидается %1, а здесь %f";
        case FaultKind::ExpectedWordOrSemicolon:
            return "ожидается %1 или «;», а здесь %f";
        case FaultKind::ExpectedToOrDownto:
            return "ожидается to или downto, а здесь %f";
        case FaultKind::ExpectedProgramName:
            return "ожидается имя программы, а здесь %f";
        case FaultKind::ExpectedConstantName:
            return "ожидается имя константы, а здесь %f";
        case FaultKind::ExpectedVariableName:
            return "ожидается имя переменной, а здесь %f";
        case FaultKind::ExpectedLoopVariable:
            return "ожидается переменная цикла, а здесь %f";
        case FaultKind::ExpectedOperand:
            return "ожидается число, имя или «(», а здесь %f";
        // The supported types are spelled out here as plain text and are not passed in as details,
        // so support for another type means editing this sentence by hand as well.
        case FaultKind::UnsupportedType:
            return "тип %f здесь не поддерживается: только integer, longint, boolean и "
                   "array[..] of integer";
        case FaultKind::ExpectedUnitName:
            return "ожидается имя модуля, а здесь %f";
        case FaultKind::ExpectedRoutineName:
            return "ожидается имя процедуры или функции, а здесь %f";
        case FaultKind::ExpectedTypeName:
            return "ожидается имя типа, а здесь %f";
        case FaultKind::NestedRoutine:
            return "вложенные процедуры и функции пока не поддерживаются: объявите её до "
                   "begin программы, отдельно";
        case FaultKind::LocalTypeUnsupported:
            return "типы внутри процедуры пока не поддерживаются: объявите тип в начале "
                   "программы";
        case FaultKind::TypeNotArray:
            return "объявить можно только тип массива: type TArr = array[1..10] of integer";
        case FaultKind::ProcedureWithResult:
            return "у процедуры нет результата: для значения нужна функция (function)";
        case FaultKind::ParameterKindUnsupported:
            return "параметры %1 пока не поддерживаются: есть параметры-значения и var";
        case FaultKind::ArrayParameterNeedsType:
            return "массив передают через объявленный тип: type TArr = array[1..10] of "
                   "integer; и параметр a: TArr";
        // The same sentence stands in the table of cppFeatureWords under "default-argument"; a
        // change of wording has to be made in both places to keep them alike.
        case FaultKind::DefaultArgumentUnsupported:
            return "значения параметров по умолчанию пока не поддерживаются";
        case FaultKind::RoutineHeaderDiffers:
            return "заголовок %1 не совпадает с объявленным раньше (forward)";
        case FaultKind::RoutineNotDefined:
            return "%1 объявлена как forward, но её тело так и не написано";
        // The first detail is the routine's name and the second the number of parameters it has,
        // not the number that was passed. Details "Sum" and "2" give: у Sum параметров: 2, столько
        // и нужно передать.
        case FaultKind::ArgumentCountWrong:
            return "у %1 параметров: %2, столько и нужно передать";
        case FaultKind::ArgumentNotAVariable:
            return "для параметра %1 нужна переменная: через него пишут в её ячейку";
        case FaultKind::ArgumentTypeDiffers:
            return "тип не совпадает с типом параметра %1";
        case FaultKind::ProcedureInExpression:
            return "%1 — процедура, у неё нет значения: её вызывают отдельной командой";
        case FaultKind::NotAVariable:
            return "%1 — не переменная";
        case FaultKind::ExitOutsideRoutine:
            return "exit здесь пока не поддерживается: он выходит из процедуры или функции";
        case FaultKind::ExitValueUnsupported:
            return "exit со значением пока не поддерживается: присвойте результат имени "
                   "функции, затем exit";
        case FaultKind::NestingTooDeep:
            return "слишком глубокая вложенность";
        case FaultKind::ExpressionTooLong:
            return "слишком длинное выражение: разбейте его на несколько присваиваний";
        case FaultKind::AlreadyDeclared:
            return "имя «%1» уже объявлено";
        case FaultKind::UnknownName:
            return "неизвестное имя «%1»";
        case FaultKind::NotAnArray:
            return "«%1» — не массив";
        // A placeholder may occur more than once, since filling one in does not use up the detail.
        // With the single detail "A" both places get it: у массива «A» нужен индекс: A[...].
        case FaultKind::IndexMissing:
            return "у массива «%1» нужен индекс: %1[...]";
        case FaultKind::AssignToConstant:
            return "константе «%1» нельзя присвоить значение";
        case FaultKind::EqualsForAssignment:
            return "присваивание пишется «:=», а не «=»";
        case FaultKind::NotAConstantValue:
            return "здесь нужно постоянное целое значение";
        // Details are the name of the type, then the lower and the upper bound. The dots after %2
        // are ordinary text, because a placeholder takes just one digit: "integer", "-32768" and
        // "32767" give integer (-32768..32767).
        case FaultKind::ConstantOutOfRange:
            return "значение вне диапазона %1 (%2..%3)";
        case FaultKind::ConstantOverflow:
            return "переполнение при вычислении константы";
        case FaultKind::BoundsReversed:
            return "нижняя граница массива больше верхней";
        case FaultKind::ElementNotInteger:
            return "элементы массива могут быть только integer или longint";
        case FaultKind::LoopVariableNotSimple:
            return "переменной цикла может быть только простая целая переменная";
        case FaultKind::ConditionExpected:
            return "здесь нужно условие, а не число";
        case FaultKind::IntegerExpected:
            return "здесь нужно целое число, а не условие";
        // The advice names div, which is right for Pascal only. Python's division has its own
        // entry, under "/" in pythonFeatureWords, which points to // instead.
        case FaultKind::RealDivision:
            return "деление «/» даёт вещественное число; для целых есть div";
        case FaultKind::StringInExpression:
            return "строку можно только вывести на экран";
        case FaultKind::OperatorWantsNumbers:
            return "«%1» работает с числами, а не с условиями";
        case FaultKind::OperatorWantsConditions:
            return "«%1» работает с условиями, а не с числами";
        case FaultKind::UnitUnsupported:
            return "модуль «%1» не поддерживается: можно подключить только crt";
        // The whole sentence comes from featureWords, chosen by the first detail. One kind thus
        // serves a whole table of refusals, and a new refusal of this sort needs a new table
        // entry, not a new kind.
        case FaultKind::FeatureUnsupported:
            return "%p";
        // Repeated word for word under "matrix" in cppFeatureWords, so both copies need the same
        // edit.
        case FaultKind::MatrixUnsupported:
            return "массивы больше чем с двумя измерениями пока не поддерживаются";
        case FaultKind::LoopVariableAssigned:
            return "переменную цикла «%1» нельзя изменять внутри цикла";
        case FaultKind::LoopVariableReused:
            return "«%1» уже переменная внешнего цикла: для вложенного цикла нужна другая";
        case FaultKind::ArraysDiffer:
            return "массивы %1 и %2 разного типа: присвоить один другому нельзя";
        case FaultKind::CaseRangeReversed:
            return "в диапазоне метки case начало больше конца";
        case FaultKind::CaseLabelRepeated:
            return "такое значение уже есть среди меток case";
        case FaultKind::JumpOutsideLoop:
            return "%1 может стоять только внутри цикла";
        case FaultKind::ClearScreenWithoutCrt:
            return "clrscr есть только в модуле crt: нужно uses crt;";
        // Works as %p does, but looks the first detail up in the Python table. The kind decides
        // which language's table is read; the detail alone would not be enough, because a word
        // such as "with" or "lambda" can stand in more than one table.
        case FaultKind::PythonFeatureUnsupported:
            return "%y";
        case FaultKind::ExpectedIndentedBlock:
            return "после «:» нужен блок с отступом";
        case FaultKind::UnexpectedIndent:
            return "лишний отступ: строка не начинает блок";
        // This sentence suggests print; CppStatementWithoutEffect further down says the same but
        // suggests cout. They are separate kinds because the advice depends on the language.
        case FaultKind::StatementWithoutEffect:
            return "выражение ничего не меняет: здесь нужно присваивание, print или оператор";
        case FaultKind::NotAList:
            return "«%1» — не список";
        case FaultKind::NameIsAList:
            return "«%1» — список: нужен его элемент, %1[...]";
        case FaultKind::ListSizeNotNumber:
            return "длина списка пишется числом: [0] * 10";
        case FaultKind::ListMadeTwice:
            return "список «%1» уже создан: создать список можно только один раз";
        case FaultKind::ListMadeInsideBlock:
            return "список «%1» создаётся внутри цикла или условия: создайте его в начале "
                   "программы";
        case FaultKind::ListUsedBeforeMade:
            return "список «%1» ещё не создан: создайте его выше";
        case FaultKind::TypeOfVariableChanged:
            return "переменная «%1» хранит либо числа, либо True и False, а не то и другое";
        case FaultKind::PrintArgumentUnknown:
            return "у print есть только параметры sep и end, а не «%1»";
        case FaultKind::PrintTextNotString:
            return "sep и end задаются строкой в кавычках";
        case FaultKind::RangeArgumentsWrong:
            return "range принимает от одного до трёх целых чисел";
        // The bounds are those of a signed 64-bit integer, written out as text. The wording of
        // PythonOverflow repeats them, so the two must change together.
        case FaultKind::NumberPastPythonRange:
            return "число длиннее 64 бит: здесь прослеживаются целые числа от "
                   "-9223372036854775808 до 9223372036854775807";
        case FaultKind::PythonNameIsRoutine:
            return "«%1» — функция: её вызывают со скобками, %1(...)";
        case FaultKind::PythonNotARoutine:
            return "«%1» — переменная, а не функция: у функции и переменной должны быть разные "
                   "имена";
        case FaultKind::PythonRoutineRedefined:
            return "функция %1 уже определена выше: у каждой функции одно определение (def)";
        case FaultKind::PythonRoutineUndefined:
            return "функция %1 нигде не определена: нужно def %1(...):";
        case FaultKind::PythonCalledBeforeDef:
            return "функция %1 вызывается раньше, чем выполнится её def: Python узнаёт функцию, "
                   "только дойдя до её определения, — перенесите def выше вызова";
        case FaultKind::PythonGlobalAfterUse:
            return "global %1 стоит после того, как функция уже использовала это имя: global "
                   "пишут в начале функции";
        case FaultKind::PythonResultTypeChanged:
            return "функция %1 возвращает либо числа, либо True и False, а не то и другое";
        case FaultKind::PythonListArgumentExpected:
            return "параметр %1 — список (функция берёт его элементы): передайте имя списка";
        case FaultKind::PythonNumberArgumentExpected:
            return "параметр %1 — число, а передан список";
        // Here the function has no return with a value at all. PythonNoneUsed below words the
        // other case, where a call ended without reaching such a return and gave None.
        case FaultKind::PythonNoResult:
            return "функция %1 ничего не возвращает (в ней нет return со значением): её "
                   "значение — None, а с None здесь не считают";
        case FaultKind::PythonListLengthsDiffer:
            return "в параметр %1 передаются списки разной длины: здесь функция берёт списки "
                   "одной длины";
        // The counterpart of %p and %y for C++: the first detail is a key of the table in
        // cppFeatureWords.
        case FaultKind::CppFeatureUnsupported:
            return "%c";
        case FaultKind::HeaderUnsupported:
            return "заголовок <%1> пока не поддерживается: нужен только <iostream>";
        case FaultKind::IncludeMissing:
            return "cout и cin есть только в заголовке iostream: нужно #include <iostream>";
        // The detail is the bare name, without std::, because the wording adds the prefix itself:
        // "cout" gives std::cout at the end of the sentence.
        case FaultKind::NamespaceMissing:
            return "«%1» — из пространства имён std: нужно using namespace std; или std::%1";
        case FaultKind::MainMissing:
            return "нет функции main: программа на C++ выполняет int main() { ... }";
        case FaultKind::NumberPastInt:
            return "число больше 2147483647 не помещается в int";
        // The limits 1 and 1000 are part of the text and not details. Nothing here ties them to
        // the check that raises this fault, so moving the limit means changing this sentence too.
        case FaultKind::ArraySizeWrong:
            return "размер массива пишется числом от 1 до 1000: int A[10];";
        case FaultKind::TooManyInitializers:
            return "в фигурных скобках значений больше, чем элементов в массиве %1";
        case FaultKind::CppStatementWithoutEffect:
            return "выражение ничего не меняет: здесь нужно присваивание, cout или оператор";
        case FaultKind::NameHidden:
            return "имя «%1» уже объявлено снаружи: для новой переменной нужно другое имя";
        case FaultKind::SecondIndexOnArray:
            return "у массива «%1» одно измерение: второй индекс лишний";
        case FaultKind::ColumnIndexMissing:
            return "«%1» — двумерный массив: у элемента нужны два индекса, строки и столбца";
        case FaultKind::RowsDiffer:
            return "строки списка «%1» разной длины: в двумерном списке все строки одной длины";
        case FaultKind::GridRowUnsupported:
            return "строка двумерного массива «%1» целиком здесь не поддерживается: "
                   "работайте с её элементами";
        case FaultKind::Unassigned:
            return "переменная «%1» ещё не получила значения";
        case FaultKind::LoopVariableAfterLoop:
            return "после цикла значение переменной «%1» не определено: сначала присвойте его";
        // Name first, index second, so details "A" and "3" read as A[3]. The index wordings just
        // below take the index first and the name second.
        case FaultKind::ElementUnassigned:
            return "элемент %1[%2] ещё не получил значения";
        // Four details in the order index, array, lower bound, upper bound: "11", "A", "1" and
        // "10" give индекс 11 вне границ массива A[1..10].
        case FaultKind::IndexOutOfRange:
            return "индекс %1 вне границ массива %2[%3..%4]";
        // A list is described by its length and not by two bounds, so there are three details:
        // index, name and number of elements. The last one is a count; for a list indexed from 0
        // to 4 it is 5.
        case FaultKind::ListIndexOutOfRange:
            return "индекс %1 вне списка %2 из %3 элементов";
        case FaultKind::RangeStepZero:
            return "шаг range не может быть равен нулю";
        case FaultKind::PythonOverflow:
            return "значение вышло за 64 бита: здесь прослеживаются целые числа от "
                   "-9223372036854775808 до 9223372036854775807";
        // The range is that of a 32-bit signed int and is fixed in the text, as is the 2147483647
        // in the wording of NumberPastInt.
        case FaultKind::CppOverflow:
            return "переполнение int: результат вне диапазона -2147483648..2147483647";
        case FaultKind::DivisionByZero:
            return "деление на ноль";
        case FaultKind::Overflow:
            return "переполнение при вычислении";
        // Details are the value, the name of the type, the lower bound and the upper bound. It has
        // one detail more than ConstantOutOfRange, which starts with the type, so the two lists
        // can't be swapped for each other.
        case FaultKind::ValueOutOfRange:
            return "значение %1 вне диапазона %2 (%3..%4)";
        // %g1 prints the limit itself, in groups of digits: a detail of "10000" appears as 10 000.
        // Because the limit arrives as a detail, this text stays right when the limit changes; the
        // next two wordings work the same way.
        case FaultKind::OutputLimit:
            return "программа печатает больше %g1 символов: похоже, вывод никогда не кончается";
        case FaultKind::StepLimit:
            return "больше %g1 шагов: похоже, цикл никогда не кончается";
        case FaultKind::CallsTooDeep:
            return "больше %g1 вызовов вложены друг в друга: похоже, рекурсия никогда не "
                   "кончается";
        case FaultKind::CppReturnMissing:
            return "функция %1 дошла до закрывающей скобки без return: её значение не "
                   "определено";
        case FaultKind::ResultUnassigned:
            return "функция %1 закончилась, а её результату так ничего и не присвоено";
        // The limit uses plain %1 here and so is printed without grouping, unlike the three limits
        // that use %g1 above.
        case FaultKind::PythonRecursionLimit:
            return "слишком глубокая рекурсия (RecursionError): Python прерывает программу, когда "
                   "вложенных вызовов вместе с самой программой становится больше %1 — похоже, "
                   "рекурсия никогда не кончается";
        case FaultKind::PythonNoneUsed:
            return "функция %1 закончилась без return со значением и вернула None, а с None "
                   "здесь не считают и не печатают";
        case FaultKind::PythonLocalUnassigned:
            return "локальная переменная «%1» ещё не получила значения (UnboundLocalError): "
                   "имя, которому функция присваивает, — её собственное, а не глобальное";
        case FaultKind::InputExhausted:
            return "ввод кончился: программа ждёт %1, а в поле «Ввод» больше ничего нет";
        // Details are not always printed in their own order: the first is the offending text and
        // the second the number of the input line, which the sentence shows first. Details "abc"
        // and "2" give: в строке ввода 2 «abc» — не целое число.
        case FaultKind::InputNotNumber:
            return "в строке ввода %2 «%1» — не целое число";
        // Three numbers stand side by side here, so a mix-up would be hard to notice: the line of
        // input, how many numbers it holds, and how many are to be read.
        case FaultKind::InputCountWrong:
            return "в строке ввода %1 чисел: %2, а прочитать нужно %3";
        case FaultKind::NotText:
            return "это не текст: здесь байт с кодом %1, какого в тексте программы не бывает "
                   "(картинка или другой файл?)";
        // The unit is fixed in the text, so the detail must already be in kilobytes; a limit kept
        // in bytes has to be divided before it is passed.
        case FaultKind::TextTooLong:
            return "текст длиннее %1 КБ: такую программу на экране не прочесть";
        case FaultKind::ProgramTooLong:
            return "программа длиннее %1 строк: так много строк на экране не прочесть";
        case FaultKind::HeadingUnclosed:
            return "комментарий с заданием не закрыт";
        case FaultKind::HintLineWrong:
            return "в подсказке неверный номер строки";
        case FaultKind::HintCommaMissing:
            return "номера строк в подсказке разделяются запятой";
        case FaultKind::HintNumbersMissing:
            return "в подсказке нужны номера строк: 4, 6-7";
        case FaultKind::OptionNumberMissing:
            return "вариант ответа начинается с номера: %1)";
        case FaultKind::OptionNotIntegers:
            return "в варианте ответа нужны целые числа";
        case FaultKind::OptionsNotFour:
            return "нужны четыре варианта ответа";
        case FaultKind::OptionsWithoutArray:
            return "варианты ответа есть, а массива нет";
        // Four details: number of the option, how many numbers it has, name of the array, how many
        // elements that has. "2", "4", "A" and "5" give: в варианте 2 чисел 4, а элементов в
        // массиве A 5.
        case FaultKind::OptionLengthWrong:
            return "в варианте %1 чисел %2, а элементов в массиве %3 %4";
        case FaultKind::TooManyCells:
            return "переменных и элементов массивов %1, а на экране помещается не больше %2";
    }
    // Reached when the value of kind matches no case. An empty wording makes describe return an
    // empty string, so the caller gets no text but also no null pointer, which std::string could
    // not be built from.
    return "";
}

// What is refused, named by the word of Free Pascal that starts it.
std::string featureWords(const std::string &word) {
    // Built on the first call and shared by later ones; being const it can be read again and again
    // without copying. Keys are compared exactly, so "Real" does not match "real": a word must be
    // in lower case to get its own phrase. A key entered twice would keep just one of its two
    // phrases, without an error.
    static const std::map<std::string, std::string, std::less<>> Features = {
        {"real", "вещественные числа (real) пока не поддерживаются"},
        {"double", "вещественные числа (double) пока не поддерживаются"},
        {"single", "вещественные числа (single) пока не поддерживаются"},
        {"extended", "вещественные числа (extended) пока не поддерживаются"},
        {"string", "строки (string) пока не поддерживаются"},
        {"char", "символы (char) пока не поддерживаются"},
        {"byte", "тип byte пока не поддерживается: есть integer и longint"},
        {"word", "тип word пока не поддерживается: есть integer и longint"},
        {"shortint", "тип shortint пока не поддерживается: есть integer и longint"},
        {"int64", "тип int64 пока не поддерживается: есть integer и longint"},
        {"cardinal", "тип cardinal пока не поддерживается: есть integer и longint"},
        {"record", "записи (record) пока не поддерживаются"},
        {"set", "множества (set) пока не поддерживаются"},
        {"file", "файлы пока не поддерживаются"},
        {"text", "файлы пока не поддерживаются"},
        {"label", "метки и goto пока не поддерживаются"},
        {"goto", "метки и goto пока не поддерживаются"},
        {"with", "оператор with пока не поддерживается"},
        {"readln", "readln пока бывает только отдельной командой: readln(a, b)"},
        {"read", "read пока бывает только отдельной командой: read(a)"},
        {"random", "случайные числа (random) пока не поддерживаются"},
        {"randomize", "случайные числа (randomize) пока не поддерживаются"},
        {"sqrt", "функция sqrt пока не поддерживается: она даёт вещественное число"},
        {"trunc", "функция trunc пока не поддерживается: вещественных чисел нет"},
        {"round", "функция round пока не поддерживается: вещественных чисел нет"},
        {"length", "функция length пока не поддерживается: строк нет"},
        {"halt", "halt пока не поддерживается"},
        {"ord", "функция ord пока не поддерживается"},
        {"chr", "символы (chr) пока не поддерживаются"},
        {"succ", "функция succ пока не поддерживается: пишите x + 1"},
        {"pred", "функция pred пока не поддерживается: пишите x - 1"},
        {"high", "функция high пока не поддерживается: напишите границу массива"},
        {"low", "функция low пока не поддерживается: напишите границу массива"},
        {"sin", "вещественные функции (sin) пока не поддерживаются"},
        {"cos", "вещественные функции (cos) пока не поддерживаются"},
        {"exp", "вещественные функции (exp) пока не поддерживаются"},
        {"ln", "вещественные функции (ln) пока не поддерживаются"},
        {"pi", "вещественные числа (pi) пока не поддерживаются"},
        {"shl", "сдвиги (shl) пока не поддерживаются"},
        {"shr", "сдвиги (shr) пока не поддерживаются"},
        {"xor", "xor пока не поддерживается"},
    };
    // An unlisted word is not an error: it is quoted in a general phrase, so "foo" gives «foo»
    // пока не поддерживается. find is used because operator[] does not work on a const map and
    // would add an entry for each unknown word on a mutable one.
    const auto found = Features.find(word);
    return found == Features.end() ? "«" + word + "» пока не поддерживается" : found->second;
}

// What a Python program is refused for, named by the word or mark that starts it.
std::string pythonFeatureWords(const std::string &word) {
    // Not every key is a word of the language. Those such as "def-nested" or "input-many" are tags
    // that separate several cases of one word, and the code that raises the fault picks among
    // them. The tag has to be spelled the same on both sides: one without an entry falls into the
    // general phrase, and the reader then sees the tag itself in quotes.
    static const std::map<std::string, std::string, std::less<>> Features = {
        {"def", "def здесь не стоит: функцию определяют отдельной строкой в начале программы"},
        {"def-nested", "вложенные функции (def внутри def) пока не поддерживаются"},
        {"def-builtin", "это имя встроенной функции Python: назовите свою функцию иначе"},
        {"def-in-block",
         "def внутри цикла или условия пока не поддерживается: определите "
         "функцию в начале программы"},
        {"return", "return бывает только внутри функции (def)"},
        {"lambda", "функции lambda пока не поддерживаются: пишите def"},
        {"annotation", "аннотации типов пока не поддерживаются: пишите def f(x):"},
        {"*args", "параметры *args и **kwargs пока не поддерживаются"},
        {"keyword-argument",
         "именованные аргументы (f(x=1)) пока не поддерживаются: "
         "передайте значения по порядку"},
        {"bool-argument",
         "в функцию передаются числа и списки; True и False пока не "
         "передаются"},
        {"global-parameter", "имя параметра не может быть global"},
        {"list-in-function",
         "список создаётся внутри функции: создайте его в начале "
         "программы и передайте в функцию"},
        {"return-list",
         "функция возвращает список: так пока нельзя — меняйте список, "
         "переданный в функцию"},
        {"chained-call",
         "цепочка сравнений с вызовом функции в середине пока не "
         "поддерживается: сравните по отдельности через and"},
        {"augmented-call",
         "+= и подобные к элементу списка с вызовом функции пока не "
         "поддерживаются: вынесите вызов в переменную"},
        {"class", "классы пока не поддерживаются"},
        {"import", "модули (import) пока не поддерживаются"},
        {"from", "модули (import) пока не поддерживаются"},
        {"nonlocal", "nonlocal и вложенные функции пока не поддерживаются"},
        {"del", "удаление (del) пока не поддерживается"},
        {"assert", "assert пока не поддерживается"},
        {"raise", "исключения пока не поддерживаются"},
        {"try", "исключения пока не поддерживаются"},
        {"with", "оператор with пока не поддерживается"},
        {"yield", "генераторы пока не поддерживаются"},
        {"async", "async пока не поддерживается"},
        {"await", "await пока не поддерживается"},
        {"match", "оператор match пока не поддерживается: пишите if и elif"},
        {"input",
         "input() пока читает только числа: n = int(input()) или a, b = map(int, "
         "input().split()) — строк пока нет"},
        {"input-list",
         "список из ввода пока не читается: создайте список, A = [0] * 5, и "
         "читайте его элементы, A[i] = int(input())"},
        {"input-one", "одно число читается так: n = int(input())"},
        {"input-many",
         "несколько чисел одной строки читаются так: a, b = map(int, "
         "input().split())"},
        {"None", "None пока не поддерживается"},
        {"is", "сравнение is пока не поддерживается: пишите =="},
        {"in", "проверка in пока не поддерживается"},
        {"else-loop", "else после цикла пока не поддерживается"},
        {"range", "range бывает только в заголовке for"},
        {"/", "деление «/» даёт вещественное число; для целых есть //"},
        {"**", "возведение в степень (**) пока не поддерживается: пишите умножение"},
        {",", "присваивание нескольким переменным сразу пока не поддерживается"},
        {"=", "цепочка присваиваний (a = b = 0) пока не поддерживается"},
        {".", "методы (A.append и другие) пока не поддерживаются"},
        {"f-string", "f-строки пока не поддерживаются: перечислите значения через запятую"},
        {"bytes", "байтовые строки пока не поддерживаются"},
        {"list-copy", "присваивание списков пока не поддерживается"},
        {"list-expression", "списки в выражениях пока не поддерживаются"},
        {"comprehension", "генераторы списков пока не поддерживаются: пишите [0] * n"},
        {"shared-rows",
         "[[0] * m] * n даёт n ссылок на одну и ту же строку: пишите [[0] * m for i in range(n)]"},
        {"call", "такой вызов пока не поддерживается: функцию вызывают по имени, f(...)"},
        {"if-expression", "условные выражения (x if c else y) пока не поддерживаются"},
        {"slice", "срезы (A[1:3]) пока не поддерживаются"},
        {"for-in",
         "for перебирает здесь только range(...): списки и строки пока не поддерживаются"},
    };
    // Same lookup and same fallback as in featureWords. The phrases are returned as they are and
    // are not searched for placeholders, so a percent sign in one would simply be printed.
    const auto found = Features.find(word);
    return found == Features.end() ? "«" + word + "» пока не поддерживается" : found->second;
}

// What a C++ program is refused for, named by the word or mark that starts it.
std::string cppFeatureWords(const std::string &word) {
    // Some keys also exist in the other two tables with different advice, for example "goto",
    // "lambda" and "call", which is why the tables are not merged. The keys "bitand", "bitor",
    // "compl" and "not_eq" are the spelled-out C++ names of operators, so a fault about the mark &
    // gets its phrase only if it is raised under the name "bitand".
    static const std::map<std::string, std::string, std::less<>> Features = {
        {"bool", "тип bool пока не поддерживается: пишите условия прямо в if и циклах"},
        {"long", "тип long пока не поддерживается: есть только int"},
        {"short", "тип short пока не поддерживается: есть только int"},
        {"unsigned", "беззнаковые типы пока не поддерживаются: есть только int"},
        {"signed", "пишите просто int"},
        {"char", "символы (char) пока не поддерживаются"},
        {"float", "вещественные числа (float) пока не поддерживаются"},
        {"double", "вещественные числа (double) пока не поддерживаются"},
        {"auto", "auto пока не поддерживается: пишите int"},
        {"string", "строки (string) пока не поддерживаются"},
        {"vector", "vector пока не поддерживается: пишите массив, int A[10];"},
        {"const", "константы пока бывают только целыми: const int N = 10;"},
        {"static", "static пока не поддерживается"},
        {"struct", "структуры пока не поддерживаются"},
        {"class", "классы пока не поддерживаются"},
        {"enum", "перечисления пока не поддерживаются"},
        {"typedef", "typedef пока не поддерживается"},
        {"template", "шаблоны пока не поддерживаются"},
        {"namespace", "свои пространства имён пока не поддерживаются"},
        {"call", "вызывать можно только функции, объявленные в программе до вызова"},
        {"call-in-for", "вызов функции в заголовке for пока не поддерживается"},
        {"nested-function", "функцию нельзя объявить внутри другой: объявите её до main"},
        {"overloading",
         "перегрузка функций пока не поддерживается: заголовок должен совпадать с объявленным "
         "раньше, а у другой функции должно быть своё имя"},
        {"default-argument", "значения параметров по умолчанию пока не поддерживаются"},
        {"pointer",
         "указатели пока не поддерживаются: массив передают как int a[], "
         "переменную — как int &x"},
        {"reference-variable",
         "ссылки (int &) пока бывают только параметрами функций: int &x в заголовке"},
        {"reference-array", "массив передаётся без &: int a[] — это и так массив вызвавшего"},
        {"const-parameter", "параметры const пока не поддерживаются: пишите int x или int &x"},
        {"bool-parameter",
         "параметры типа bool пока не поддерживаются: bool бывает только результатом функции"},
        {"main-call", "main нельзя вызывать: рекурсия бывает у других функций"},
        {"main-type", "main пишется как int main()"},
        {"void-in-expression",
         "у функции void нет значения: её вызывают отдельной командой, f(...);"},
        {"return-without-value", "функция возвращает значение: нужно return значение;"},
        {"return-value-in-void", "функция void не возвращает значения: пишите просто return;"},
        {"undefined-function",
         "функция объявлена и вызвана, но её тело так и не написано: напишите её определение"},
        {"lambda", "лямбда-функции пока не поддерживаются: объявите обычную функцию"},
        {"include-inside", "#include пишется в начале программы, до функций"},
        {"return", "return в main пока поддерживается только последним: return 0;"},
        {"switch", "оператор switch пока не поддерживается: пишите if и else"},
        {"goto", "goto пока не поддерживается"},
        {"cin", "cin пока бывает только отдельной командой: cin >> a >> b;"},
        {"scanf", "ввод (scanf) пока не поддерживается: задайте значения присваиванием"},
        {"printf", "printf пока не поддерживается: пишите cout << ..."},
        {"cerr", "пишите в cout"},
        {"try", "исключения пока не поддерживаются"},
        {"throw", "исключения пока не поддерживаются"},
        {"new", "new пока не поддерживается"},
        {"delete", "delete пока не поддерживается"},
        {"sizeof", "sizeof пока не поддерживается: напишите размер числом"},
        {"main-arguments", "main пока пишется без параметров: int main()"},
        {"matrix", "массивы больше чем с двумя измерениями пока не поддерживаются"},
        {"array-size", "размер массива пока пишется в скобках: int A[5] = {...};"},
        {"array-copy", "массив нельзя присвоить целиком: присваивайте элементы по одному"},
        {"chained-assignment", "цепочка присваиваний (a = b = 0) пока не поддерживается"},
        {"increment-in-expression", "++ и -- пока пишутся только отдельным оператором: i++;"},
        {"assignment-in-expression", "присваивание внутри выражения пока не поддерживается"},
        {",", "несколько выражений через запятую пока не поддерживаются"},
        {"<<", "сдвиг (<<) пока не поддерживается: << пишется только после cout"},
        {">>", "сдвиг (>>) пока не поддерживается"},
        {"manipulator", "в cout пока можно выводить числа, условия, строки и endl"},
        {"bitand", "поразрядные операции пока не поддерживаются"},
        {"bitor", "поразрядные операции пока не поддерживаются"},
        {"xor", "поразрядные операции пока не поддерживаются"},
        {"compl", "поразрядные операции пока не поддерживаются"},
        {"and_eq", "поразрядные операции пока не поддерживаются"},
        {"or_eq", "поразрядные операции пока не поддерживаются"},
        {"xor_eq", "поразрядные операции пока не поддерживаются"},
        {"not_eq", "пишите !="},
    };
    // The fallback keeps an unlisted word from producing an empty sentence, which matters because
    // the wording for this kind is nothing but the %c placeholder.
    const auto found = Features.find(word);
    return found == Features.end() ? "«" + word + "» пока не поддерживается" : found->second;
}

// Gives the text for %f. The ends of the text and of a line have no characters worth quoting, and
// a string literal is named only as a string, so these three ignore the details. A token is shown
// in quotes and is taken from the end of the details, which leaves the places before it free for
// what was expected.
std::string foundWords(const Fault &fault) {
    switch (fault.found) {
        case Found::EndOfText:
            return "конец текста";
        case Found::String:
            return "строка";
        case Found::EndOfLine:
            return "конец строки";
        // Leaves the switch instead of returning, so a token and a value outside the listed ones
        // share the return below.
        case Found::Token:
            break;
    }
    // Calling back() on an empty container is undefined, so the check must come first. Without
    // details the result is empty and the sentence simply ends after its last fixed word.
    return fault.details.empty() ? std::string() : "«" + fault.details.back() + "»";
}

// A number of five digits or more in groups of three, as Russian text prints it: 10 000.
std::string grouped(const std::string &digits) {
    // Four digits or fewer stay together, so 1000 is not split. An empty string, which detail
    // returns for a missing detail, also leaves here unchanged.
    if (digits.size() < 5)
        return digits;
    std::string result;
    for (std::size_t n = 0; n < digits.size(); ++n) {
        // A space goes in wherever the number of digits still to come is a multiple of three. For
        // "1234567" that holds at n = 1 (six left) and n = 4 (three left), giving 1 234 567. The
        // test n > 0 prevents a leading space when the length itself is a multiple of three, as in
        // "100000". The count is of characters, so the input is expected to be bare digits.
        if (n > 0 && (digits.size() - n) % 3 == 0)
            result += ' ';
        result += digits[n];
    }
    return result;
}

// Maps the digit of a placeholder to a position: '1' is the first detail, at index 0. A wording
// that asks for more details than the fault carries gets an empty string instead of a read past
// the end. The conversion to an unsigned type keeps this true below '1' as well, since a negative
// difference becomes a huge index that fails the same comparison.
std::string detail(const Fault &fault, char digit) {
    const auto n = std::size_t(digit - '1');
    return n < fault.details.size() ? fault.details[n] : std::string();
}

// Zero is left out because details are counted from 1, so %0 is ordinary text. One digit is read
// per placeholder, which limits a wording to nine details: %10 would mean the first detail
// followed by a 0.
bool isDetailDigit(char c) {
    return c >= '1' && c <= '9';
}

// Adds what the placeholder that starts at `at` stands for to `text`; how many characters the
// placeholder takes, none where the % there starts no placeholder.
std::size_t fillPlaceholder(const std::string &wording, std::size_t at, const Fault &fault,
                            std::string &text) {
    // Past the end of the wording the lookahead gives '\0', which matches none of the tests below.
    // A percent sign at the very end is therefore kept as text and nothing is read out of bounds.
    const char next = at + 1 < wording.size() ? wording[at + 1] : '\0';
    const char after = at + 2 < wording.size() ? wording[at + 2] : '\0';
    // The returned number must equal the length of the placeholder in the wording, not of the text
    // added: describe uses it to skip ahead, and a wrong value would drop or repeat characters.
    if (next == 'f') {
        text += foundWords(fault);
        return 2;
    }
    // The three table placeholders read the first detail without a digit of their own. If it is
    // missing, an empty word is looked up, and the general phrase appears with empty quotes.
    if (next == 'p') {
        text += featureWords(detail(fault, '1'));
        return 2;
    }
    if (next == 'y') {
        text += pythonFeatureWords(detail(fault, '1'));
        return 2;
    }
    if (next == 'c') {
        text += cppFeatureWords(detail(fault, '1'));
        return 2;
    }
    // The only placeholder of three characters, which is why two are looked at in advance. A %g
    // with no digit from 1 to 9 after it fails this test and the next one, and so stays in the
    // text as written.
    if (next == 'g' && isDetailDigit(after)) {
        text += grouped(detail(fault, after));
        return 3;
    }
    if (isDetailDigit(next)) {
        text += detail(fault, next);
        return 2;
    }
    // Zero means that nothing was added to the text; describe then copies the percent sign itself,
    // so a wording can hold a literal one without any escaping.
    return 0;
}

}  // namespace

// Only the wording is scanned, never the text being built. A detail that contains a percent sign
// is therefore safe from a second expansion: an unknown character "%" comes out as «%», and a
// detail "%1" is shown just like that.
std::string describe(const Fault &fault) {
    const std::string wording = wordingOf(fault.kind);
    std::string text;
    // The loop goes byte by byte, although a Cyrillic letter takes two bytes in UTF-8. That works
    // because each byte of such a letter is above the ASCII range and can't be mistaken for a
    // percent sign, and the bytes are copied in their order.
    for (std::size_t at = 0; at < wording.size(); ++at) {
        const std::size_t used = wording[at] == '%' ? fillPlaceholder(wording, at, fault, text) : 0;
        // A zero covers both an ordinary character and a percent sign that starts no placeholder,
        // and the character is copied. Otherwise the position moves by one less than the
        // placeholder's length, because the loop's own ++at adds the last step: for %1 at position
        // 5, used is 2, at becomes 6, and the next round starts at 7.
        if (used == 0)
            text += wording[at];
        else
            at += used - 1;
    }
    return text;
}

std::string describeFailedRun(const Fault &fault) {
    return "Ошибка в строке " + std::to_string(fault.place.line) + ": " + describe(fault);
}

}  // namespace engine
