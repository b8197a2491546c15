{ Название: Выбор по остатку (case)
  Задание: определить, чему окажутся равны элементы массива A после выполнения программы.
  Подсказка: 8-14
  Варианты:
  1) 0 1 2 0 1 2 0 1 2 0
  2) 10 11 -2 13 14 -5 16 17 -8 19
  3) 10 1 -2 13 4 -5 16 7 -8 19
  4) 0 11 2 3 14 5 6 17 8 9 }
program choice;
var
  i: integer;
  A: array[0..9] of integer;
begin
  for i := 0 to 9 do
    A[i] := i;
  for i := 0 to 9 do
    case A[i] mod 3 of
      0: A[i] := A[i] + 10;
      1: inc(A[i], 10)
    else
      A[i] := -A[i]
    end;
  for i := 0 to 9 do
    write(A[i]:4);
end.
