const n = 4; m = 5;
var i, j, s: integer;
  A: array[1..n, 1..m] of integer;
begin
  for i := 1 to n do
    for j := 1 to m do
      A[i, j] := (i * 7 + j * 3) mod 10;
  for i := 2 to n do
    for j := 1 to m do
      A[i][j] := A[i - 1][j] + 1;
  s := 0;
  for i := 1 to n do
    s := s + A[i, i];
  writeln(s)
end.
