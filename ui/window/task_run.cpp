#include "window/task_run.h"

#include "pages/demonstration_page.h"
#include "run/program_memory.h"

// The run is traced once, silently, as the task opens, and every step is shown from its
// record: the cells are laid out for the widest value the run will show, and going to any step
// is as quick as the next.
TaskRun::TaskRun(const engine::program::Program &program, int listingLines, DemonstrationPage &page,
                 engine::RunObserver &observer, const std::string &input)
    : recording(program, 0, input),
      shown(engine::memoryOf(program), listingLines),
      onPage(page, shown.memory()),
      display(onPage, shown),
      played(recording, display),
      control(played, display, observer) {}
