{ Название: Сортировка пузырьком с флагом
  Задание: определить, чему окажутся равны элементы массива A после выполнения программы.
  Проходы повторяются, пока в проходе был хотя бы один обмен.
  Подсказка: 9-19
  Варианты:
  1) 0 1 2 3 4 5 6 7
  2) 7 6 5 4 3 2 1 0
  3) 6 3 4 7 2 5 1 0
  4) 3 6 1 4 7 2 5 0 }
program bubbleflag;
var
  i, t: integer;
  swapped: boolean;
  A: array[1..8] of integer;
begin
  for i := 1 to 8 do
    A[i] := (i * 3) mod 8;
  repeat
    swapped := false;
    for i := 1 to 7 do
      if A[i] < A[i + 1] then
      begin
        t := A[i];
        A[i] := A[i + 1];
        A[i + 1] := t;
        swapped := true
      end
  until not swapped;
  for i := 1 to 8 do
    write(A[i]:3);
end.
