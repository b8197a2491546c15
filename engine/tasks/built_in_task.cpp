/*
 * Joins the built-in listing into one text for readTask, then sets the title, statement, hint and
 * placement itself.
 */
#include "tasks/built_in_task.h"

namespace engine::builtin {

Task task() {
    std::string text;
    for (std::string_view line : ProgramLines) text.append(line).append("\n");
    Task task = readTask(text);
    task.title = "Встроенное задание";
    task.statement = Statement;
    task.hintBlock = HintBlock;
    task.placement = CellPlacement::BuiltInLayout;
    return task;
}

}  // namespace engine::builtin
