// The words the learner reads for each kind of fault, once a kind: every message the engine or
// the window shows is made from these.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "faults/fault.h"

using namespace engine;

namespace {

using K = FaultKind;

// One fault as the engine would report it, with the sentence the learner must get for it. The
// table holds one such entry per kind, so where a wording depends on the details, it is checked
// for just the details given there.
struct Wording {
    Fault fault;
    // The complete sentence, compared character by character, quotation marks and dashes included.
    // Limits are partly written with grouped digits: the detail \"10000\" must come out as \"10
    // 000\", while \"1000\" stays as it is. Where the fourth part says what was found, it replaces
    // the quoted text: with Found::String the detail \"x\" does not appear, and the sentence says
    // that a string stands there.
    const char *words;
};

// clang-format off
const std::vector<Wording> Wordings = {
    {{K::UnclosedComment, {}, {}}, "комментарий не закрыт"},
    {{K::NumberTooLarge, {}, {}}, "слишком большое число"},
    {{K::LetterAfterNumber, {}, {}}, "после числа не может сразу идти буква"},
    {{K::UnclosedString, {}, {}}, "строка не закрыта кавычкой"},
    {{K::UnknownCharacter, {}, {"ж"}}, "непонятный знак «ж»"},
    {{K::UnclosedBracket, {}, {"("}}, "скобка «(» не закрыта"},
    {{K::UnmatchedBracket, {}, {"]"}}, "скобка «]» не была открыта"},
    {{K::BracketMismatch, {}, {")", "["}}, "скобка «)» закрывает не «[»"},
    {{K::IndentMatchesNoBlock, {}, {}}, "отступ не совпадает ни с одним из внешних блоков"},
    {{K::TabsAndSpacesMixed, {}, {}}, "в отступе смешаны табуляции и пробелы"},
    {{K::LeadingZeros, {}, {}}, "целое число не может начинаться с нуля"},
    {{K::RealNumberUnsupported, {}, {}}, "вещественные числа пока не поддерживаются"},
    {{K::NumberBaseUnsupported, {}, {}}, "числа в других системах счисления пока не поддерживаются"},
    {{K::EscapeByCodeUnsupported, {}, {}}, "коды символов в строке пока не поддерживаются"},
    {{K::DirectiveUnsupported, {}, {"define"}}, "директива #define пока не поддерживается: можно только подключать заголовки, #include <...>"},
    {{K::HeaderNameExpected, {}, {}}, "после #include нужно имя заголовка в угловых скобках: #include <iostream>"},
    {{K::TextAfterInclude, {}, {}}, "после #include <...> в той же строке ничего больше не пишут"},
    {{K::OctalNumberUnsupported, {}, {}}, "число с нулём впереди в C++ восьмеричное: такие числа пока не поддерживаются"},
    {{K::NumberSuffixUnsupported, {}, {"LL"}}, "суффикс LL у числа пока не поддерживается"},
    {{K::DigitSeparatorUnsupported, {}, {}}, "разделители разрядов (') в числах пока не поддерживаются"},
    {{K::CharacterLiteralUnsupported, {}, {}}, "символы в одинарных кавычках пока не поддерживаются: строку пишут в двойных"},
    {{K::EscapeUnsupported, {}, {"\\r"}}, "«\\r» в строке пока не поддерживается: можно \\n, \\t, \\\\, \\\" и \\'"},
    {{K::StringPrefixUnsupported, {}, {"u8"}}, "строки с приставкой u8 пока не поддерживаются"},
    {{K::StringSuffixUnsupported, {}, {"s"}}, "суффикс s у строки пока не поддерживается"},
    {{K::OperatorUnsupported, {}, {"->"}}, "операция «->» пока не поддерживается"},
    {{K::ExpectedProgramStart, {}, {}}, "ожидается begin: начало программы"},
    {{K::ExpectedSymbol, {}, {".", ""}, Found::EndOfText}, "ожидается «.», а здесь конец текста"},
    {{K::ExpectedWord, {}, {"then", "x"}}, "ожидается then, а здесь «x»"},
    {{K::ExpectedWordOrSemicolon, {}, {"until", "end"}}, "ожидается until или «;», а здесь «end»"},
    {{K::ExpectedToOrDownto, {}, {"do"}}, "ожидается to или downto, а здесь «do»"},
    {{K::ExpectedProgramName, {}, {"1"}}, "ожидается имя программы, а здесь «1»"},
    {{K::ExpectedConstantName, {}, {"begin"}}, "ожидается имя константы, а здесь «begin»"},
    {{K::ExpectedVariableName, {}, {"x"}, Found::String}, "ожидается имя переменной, а здесь строка"},
    {{K::ExpectedLoopVariable, {}, {"("}}, "ожидается переменная цикла, а здесь «(»"},
    {{K::ExpectedOperand, {}, {")"}}, "ожидается число, имя или «(», а здесь «)»"},
    {{K::UnsupportedType, {}, {"bool"}}, "тип «bool» здесь не поддерживается: только integer, longint, boolean и array[..] of integer"},
    {{K::ExpectedUnitName, {}, {";"}}, "ожидается имя модуля, а здесь «;»"},
    {{K::NestingTooDeep, {}, {}}, "слишком глубокая вложенность"},
    {{K::ExpressionTooLong, {}, {}}, "слишком длинное выражение: разбейте его на несколько присваиваний"},
    {{K::AlreadyDeclared, {}, {"A"}}, "имя «A» уже объявлено"},
    {{K::UnknownName, {}, {"j"}}, "неизвестное имя «j»"},
    {{K::NotAnArray, {}, {"I"}}, "«I» — не массив"},
    {{K::IndexMissing, {}, {"A"}}, "у массива «A» нужен индекс: A[...]"},
    {{K::AssignToConstant, {}, {"N"}}, "константе «N» нельзя присвоить значение"},
    {{K::EqualsForAssignment, {}, {}}, "присваивание пишется «:=», а не «=»"},
    {{K::NotAConstantValue, {}, {}}, "здесь нужно постоянное целое значение"},
    {{K::ConstantOutOfRange, {}, {"integer", "-32768", "32767"}}, "значение вне диапазона integer (-32768..32767)"},
    {{K::ConstantOverflow, {}, {}}, "переполнение при вычислении константы"},
    {{K::BoundsReversed, {}, {}}, "нижняя граница массива больше верхней"},
    {{K::ElementNotInteger, {}, {}}, "элементы массива могут быть только integer или longint"},
    {{K::LoopVariableNotSimple, {}, {}}, "переменной цикла может быть только простая целая переменная"},
    {{K::ConditionExpected, {}, {}}, "здесь нужно условие, а не число"},
    {{K::IntegerExpected, {}, {}}, "здесь нужно целое число, а не условие"},
    {{K::RealDivision, {}, {}}, "деление «/» даёт вещественное число; для целых есть div"},
    {{K::StringInExpression, {}, {}}, "строку можно только вывести на экран"},
    {{K::OperatorWantsNumbers, {}, {"+"}}, "«+» работает с числами, а не с условиями"},
    {{K::OperatorWantsConditions, {}, {"and"}}, "«and» работает с условиями, а не с числами"},
    {{K::UnitUnsupported, {}, {"Graph"}}, "модуль «Graph» не поддерживается: можно подключить только crt"},
    {{K::FeatureUnsupported, {}, {"record"}}, "записи (record) пока не поддерживаются"},
    {{K::ExpectedRoutineName, {}, {"begin"}}, "ожидается имя процедуры или функции, а здесь «begin»"},
    {{K::ExpectedTypeName, {}, {"="}}, "ожидается имя типа, а здесь «=»"},
    {{K::LocalTypeUnsupported, {}, {}}, "типы внутри процедуры пока не поддерживаются: объявите тип в начале программы"},
    {{K::TypeNotArray, {}, {}}, "объявить можно только тип массива: type TArr = array[1..10] of integer"},
    {{K::ProcedureWithResult, {}, {}}, "у процедуры нет результата: для значения нужна функция (function)"},
    {{K::ParameterKindUnsupported, {}, {"const"}}, "параметры const пока не поддерживаются: есть параметры-значения и var"},
    {{K::ArrayParameterNeedsType, {}, {}}, "массив передают через объявленный тип: type TArr = array[1..10] of integer; и параметр a: TArr"},
    {{K::DefaultArgumentUnsupported, {}, {}}, "значения параметров по умолчанию пока не поддерживаются"},
    {{K::RoutineHeaderDiffers, {}, {"F"}}, "заголовок F не совпадает с объявленным раньше (forward)"},
    {{K::RoutineNotDefined, {}, {"G"}}, "G объявлена как forward, но её тело так и не написано"},
    {{K::ArgumentNotAVariable, {}, {"x"}}, "для параметра x нужна переменная: через него пишут в её ячейку"},
    {{K::ArgumentTypeDiffers, {}, {"a"}}, "тип не совпадает с типом параметра a"},
    {{K::ProcedureInExpression, {}, {"P"}}, "P — процедура, у неё нет значения: её вызывают отдельной командой"},
    {{K::NotAVariable, {}, {"TArr"}}, "TArr — не переменная"},
    {{K::ExitOutsideRoutine, {}, {}}, "exit здесь пока не поддерживается: он выходит из процедуры или функции"},
    {{K::ExitValueUnsupported, {}, {}}, "exit со значением пока не поддерживается: присвойте результат имени функции, затем exit"},
    {{K::ResultUnassigned, {}, {"F"}}, "функция F закончилась, а её результату так ничего и не присвоено"},
    {{K::CppReturnMissing, {}, {"f"}}, "функция f дошла до закрывающей скобки без return: её значение не определено"},
    {{K::NestedRoutine, {}, {}}, "вложенные процедуры и функции пока не поддерживаются: объявите её до begin программы, отдельно"},
    {{K::ArgumentCountWrong, {}, {"F", "2"}}, "у F параметров: 2, столько и нужно передать"},
    {{K::CallsTooDeep, {}, {"1000"}}, "больше 1000 вызовов вложены друг в друга: похоже, рекурсия никогда не кончается"},
    {{K::MatrixUnsupported, {}, {}}, "массивы больше чем с двумя измерениями пока не поддерживаются"},
    {{K::SecondIndexOnArray, {}, {"A"}}, "у массива «A» одно измерение: второй индекс лишний"},
    {{K::ColumnIndexMissing, {}, {"A"}}, "«A» — двумерный массив: у элемента нужны два индекса, строки и столбца"},
    {{K::RowsDiffer, {}, {"A"}}, "строки списка «A» разной длины: в двумерном списке все строки одной длины"},
    {{K::GridRowUnsupported, {}, {"A"}}, "строка двумерного массива «A» целиком здесь не поддерживается: работайте с её элементами"},
    {{K::LoopVariableAssigned, {}, {"I"}}, "переменную цикла «I» нельзя изменять внутри цикла"},
    {{K::LoopVariableReused, {}, {"I"}}, "«I» уже переменная внешнего цикла: для вложенного цикла нужна другая"},
    {{K::ArraysDiffer, {}, {"A", "B"}}, "массивы A и B разного типа: присвоить один другому нельзя"},
    {{K::CaseRangeReversed, {}, {}}, "в диапазоне метки case начало больше конца"},
    {{K::CaseLabelRepeated, {}, {}}, "такое значение уже есть среди меток case"},
    {{K::JumpOutsideLoop, {}, {"break"}}, "break может стоять только внутри цикла"},
    {{K::ClearScreenWithoutCrt, {}, {}}, "clrscr есть только в модуле crt: нужно uses crt;"},
    {{K::PythonFeatureUnsupported, {}, {"def-nested"}}, "вложенные функции (def внутри def) пока не поддерживаются"},
    {{K::ExpectedIndentedBlock, {}, {}}, "после «:» нужен блок с отступом"},
    {{K::UnexpectedIndent, {}, {}}, "лишний отступ: строка не начинает блок"},
    {{K::StatementWithoutEffect, {}, {}}, "выражение ничего не меняет: здесь нужно присваивание, print или оператор"},
    {{K::NotAList, {}, {"n"}}, "«n» — не список"},
    {{K::NameIsAList, {}, {"A"}}, "«A» — список: нужен его элемент, A[...]"},
    {{K::ListSizeNotNumber, {}, {}}, "длина списка пишется числом: [0] * 10"},
    {{K::ListMadeTwice, {}, {"A"}}, "список «A» уже создан: создать список можно только один раз"},
    {{K::ListMadeInsideBlock, {}, {"A"}}, "список «A» создаётся внутри цикла или условия: создайте его в начале программы"},
    {{K::ListUsedBeforeMade, {}, {"A"}}, "список «A» ещё не создан: создайте его выше"},
    {{K::TypeOfVariableChanged, {}, {"f"}}, "переменная «f» хранит либо числа, либо True и False, а не то и другое"},
    {{K::PrintArgumentUnknown, {}, {"file"}}, "у print есть только параметры sep и end, а не «file»"},
    {{K::PrintTextNotString, {}, {}}, "sep и end задаются строкой в кавычках"},
    {{K::RangeArgumentsWrong, {}, {}}, "range принимает от одного до трёх целых чисел"},
    {{K::NumberPastPythonRange, {}, {}}, "число длиннее 64 бит: здесь прослеживаются целые числа от -9223372036854775808 до 9223372036854775807"},
    {{K::CppFeatureUnsupported, {}, {"cin"}}, "cin пока бывает только отдельной командой: cin >> a >> b;"},
    {{K::HeaderUnsupported, {}, {"vector"}}, "заголовок <vector> пока не поддерживается: нужен только <iostream>"},
    {{K::IncludeMissing, {}, {}}, "cout и cin есть только в заголовке iostream: нужно #include <iostream>"},
    {{K::InputExhausted, {}, {"число"}}, "ввод кончился: программа ждёт число, а в поле «Ввод» больше ничего нет"},
    {{K::InputNotNumber, {}, {"five", "2"}}, "в строке ввода 2 «five» — не целое число"},
    {{K::InputCountWrong, {}, {"1", "3", "2"}}, "в строке ввода 1 чисел: 3, а прочитать нужно 2"},
    {{K::NamespaceMissing, {}, {"endl"}}, "«endl» — из пространства имён std: нужно using namespace std; или std::endl"},
    {{K::MainMissing, {}, {}}, "нет функции main: программа на C++ выполняет int main() { ... }"},
    {{K::NumberPastInt, {}, {}}, "число больше 2147483647 не помещается в int"},
    {{K::ArraySizeWrong, {}, {}}, "размер массива пишется числом от 1 до 1000: int A[10];"},
    {{K::TooManyInitializers, {}, {"A"}}, "в фигурных скобках значений больше, чем элементов в массиве A"},
    {{K::CppStatementWithoutEffect, {}, {}}, "выражение ничего не меняет: здесь нужно присваивание, cout или оператор"},
    {{K::NameHidden, {}, {"i"}}, "имя «i» уже объявлено снаружи: для новой переменной нужно другое имя"},
    {{K::Unassigned, {}, {"I"}}, "переменная «I» ещё не получила значения"},
    {{K::LoopVariableAfterLoop, {}, {"I"}}, "после цикла значение переменной «I» не определено: сначала присвойте его"},
    {{K::ElementUnassigned, {}, {"A", "2"}}, "элемент A[2] ещё не получил значения"},
    {{K::IndexOutOfRange, {}, {"-3", "A", "1", "5"}}, "индекс -3 вне границ массива A[1..5]"},
    {{K::ListIndexOutOfRange, {}, {"-7", "A", "5"}}, "индекс -7 вне списка A из 5 элементов"},
    {{K::RangeStepZero, {}, {}}, "шаг range не может быть равен нулю"},
    {{K::PythonOverflow, {}, {}}, "значение вышло за 64 бита: здесь прослеживаются целые числа от -9223372036854775808 до 9223372036854775807"},
    {{K::CppOverflow, {}, {}}, "переполнение int: результат вне диапазона -2147483648..2147483647"},
    {{K::DivisionByZero, {}, {}}, "деление на ноль"},
    {{K::Overflow, {}, {}}, "переполнение при вычислении"},
    {{K::ValueOutOfRange, {}, {"40000", "integer", "-32768", "32767"}}, "значение 40000 вне диапазона integer (-32768..32767)"},
    {{K::StepLimit, {}, {"10000"}}, "больше 10 000 шагов: похоже, цикл никогда не кончается"},
    {{K::OutputLimit, {}, {"20000"}}, "программа печатает больше 20 000 символов: похоже, вывод никогда не кончается"},
    {{K::TextTooLong, {}, {"64"}}, "текст длиннее 64 КБ: такую программу на экране не прочесть"},
    {{K::NotText, {}, {"0"}}, "это не текст: здесь байт с кодом 0, какого в тексте программы не бывает (картинка или другой файл?)"},
    {{K::ProgramTooLong, {}, {"1000"}}, "программа длиннее 1000 строк: так много строк на экране не прочесть"},
    {{K::HeadingUnclosed, {}, {}}, "комментарий с заданием не закрыт"},
    {{K::HintLineWrong, {}, {}}, "в подсказке неверный номер строки"},
    {{K::HintCommaMissing, {}, {}}, "номера строк в подсказке разделяются запятой"},
    {{K::HintNumbersMissing, {}, {}}, "в подсказке нужны номера строк: 4, 6-7"},
    {{K::OptionNumberMissing, {}, {"2"}}, "вариант ответа начинается с номера: 2)"},
    {{K::OptionNotIntegers, {}, {}}, "в варианте ответа нужны целые числа"},
    {{K::OptionsNotFour, {}, {}}, "нужны четыре варианта ответа"},
    {{K::OptionsWithoutArray, {}, {}}, "варианты ответа есть, а массива нет"},
    // Python's functions.
    {{K::PythonNameIsRoutine, {}, {"f"}}, "«f» — функция: её вызывают со скобками, f(...)"},
    {{K::PythonNotARoutine, {}, {"x"}}, "«x» — переменная, а не функция: у функции и переменной должны быть разные имена"},
    {{K::PythonRoutineRedefined, {}, {"f"}}, "функция f уже определена выше: у каждой функции одно определение (def)"},
    {{K::PythonRoutineUndefined, {}, {"g"}}, "функция g нигде не определена: нужно def g(...):"},
    {{K::PythonCalledBeforeDef, {}, {"g"}}, "функция g вызывается раньше, чем выполнится её def: Python узнаёт функцию, только дойдя до её определения, — перенесите def выше вызова"},
    {{K::PythonGlobalAfterUse, {}, {"s"}}, "global s стоит после того, как функция уже использовала это имя: global пишут в начале функции"},
    {{K::PythonResultTypeChanged, {}, {"f"}}, "функция f возвращает либо числа, либо True и False, а не то и другое"},
    {{K::PythonListArgumentExpected, {}, {"a"}}, "параметр a — список (функция берёт его элементы): передайте имя списка"},
    {{K::PythonNumberArgumentExpected, {}, {"n"}}, "параметр n — число, а передан список"},
    {{K::PythonNoResult, {}, {"p"}}, "функция p ничего не возвращает (в ней нет return со значением): её значение — None, а с None здесь не считают"},
    {{K::PythonListLengthsDiffer, {}, {"a"}}, "в параметр a передаются списки разной длины: здесь функция берёт списки одной длины"},
    {{K::PythonRecursionLimit, {}, {"1000"}}, "слишком глубокая рекурсия (RecursionError): Python прерывает программу, когда вложенных вызовов вместе с самой программой становится больше 1000 — похоже, рекурсия никогда не кончается"},
    {{K::PythonNoneUsed, {}, {"f"}}, "функция f закончилась без return со значением и вернула None, а с None здесь не считают и не печатают"},
    {{K::PythonLocalUnassigned, {}, {"x"}}, "локальная переменная «x» ещё не получила значения (UnboundLocalError): имя, которому функция присваивает, — её собственное, а не глобальное"},
    {{K::OptionLengthWrong, {}, {"2", "1", "A", "2"}}, "в варианте 2 чисел 1, а элементов в массиве A 2"},
    {{K::TooManyCells, {}, {"201", "200"}}, "переменных и элементов массивов 201, а на экране помещается не больше 200"},
};
// clang-format on

}  // namespace

// Makes each entry of the table a test of its own, so one wrong sentence fails alone and the
// others are still checked.
class FaultWords : public ::testing::TestWithParam<Wording> {};

// A change to a sentence in describe() has to be made in the table as well, since the table
// repeats the words in full and derives nothing from the code it tests.
TEST_P(FaultWords, SayWhatTheFaultIs) {
    // If this fails, GoogleTest prints both sentences, which shows at once the place where they
    // part.
    EXPECT_EQ(describe(GetParam().fault), GetParam().words);
}

// Wordings is defined above in the same source file, so it is filled before anything here can read
// it. The entries are copied into the tests, and their words still point to string literals, which
// live as long as the program. The lambda in the last argument gives each test its name.
INSTANTIATE_TEST_SUITE_P(EachKind, FaultWords, ::testing::ValuesIn(Wordings), [](const auto &info) {
    // The test is named after the kind's number, so its name moves when kinds are inserted before
    // it in the enumeration. GoogleTest allows only letters, digits and underscores in such names
    // and wants each one to be unique, so an entry that repeats a kind already clashes when the
    // tests are registered.
    return std::to_string(int(info.param.fault.kind));
});

// Checks the table and not the words: a kind added to the enumeration needs its sentence here too.
// This relies on LastFaultKind naming the highest kind; one added after it without moving it would
// not be missed by these checks.
TEST(FaultWords, EveryKindIsWordedOnce) {
    // Holds the numbers of the kinds seen so far. A set keeps them distinct and in rising order,
    // and the two checks at the end use both properties.
    std::set<int> kinds;
    // insert() reports false in its second part for a number already present. The check is an
    // EXPECT, so the loop goes on and names every repeated kind in one go, by its number.
    for (const Wording &wording : Wordings)
        EXPECT_TRUE(kinds.insert(int(wording.fault.kind)).second) << int(wording.fault.kind);
    // The numbers run from 0, so there is one more kind than the last number says. If the last
    // were 3, the set would have to hold four: leaving out kind 2 gives three and fails here.
    EXPECT_EQ(kinds.size(), std::size_t(LastFaultKind) + 1);
    // Closes the gap the count alone leaves: with 3 as the last kind, the set 0, 1, 3, 4 has the
    // right size but lacks kind 2, and its largest member, 4, gives it away. The largest member is
    // the last in a sorted set, and reading it needs a set that is not empty, as the table
    // ensures.
    EXPECT_EQ(*kinds.rbegin(), int(LastFaultKind));
}

// A run that fails ends with a line that gives the fault's line, and not its column.
TEST(FaultWords, AFailedRunNamesItsLine) {
    EXPECT_EQ(describeFailedRun({K::DivisionByZero, {12, 7}, {}}),
              "Ошибка в строке 12: деление на ноль");
}
