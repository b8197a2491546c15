type TM = array[1..3, 0..2] of integer;
var i, j, s: integer; g, h: TM; b: array[-1..1] of array[1..2] of longint;
procedure Fill(var m: TM; k: integer);
var i, j: integer;
begin
  for i := 1 to 3 do
    for j := 0 to 2 do
      m[i, j] := i * k - j
end;
function Diagonal(m: TM): integer;
var i, r: integer;
begin
  r := 0;
  for i := 1 to 3 do r := r + m[i][i - 1];
  Diagonal := r
end;
begin
  Fill(g, 3);
  h := g;
  for i := -1 to 1 do
    for j := 1 to 2 do
      b[i][j] := i * j;
  s := Diagonal(h) + b[1, 2];
  inc(g[2, 1], s);
  for i := 1 to 3 do
  begin
    s := 0;
    for j := 0 to 2 do s := s + g[i, j];
    writeln(s)
  end;
  writeln(g[i + 1, 0])
end.
