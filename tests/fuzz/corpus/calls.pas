type TArr = array[1..5] of integer;
var a: TArr; k, s: integer;
procedure G(n: integer); forward;
procedure F(n: integer);
begin
  if n > 0 then
  begin
    write(n);
    G(n - 1)
  end
end;
procedure G(n: integer);
begin
  if n > 1 then F(n - 2);
  F(n div 3)
end;
function Fib(n: integer): integer;
begin
  if n <= 1 then
    Fib := n
  else
    Fib := Fib(n - 1) + Fib(n - 2)
end;
procedure Swap(var x, y: integer);
var t: integer;
begin
  t := x; x := y; y := t
end;
function Sum(b: TArr): integer;
var i, r: integer;
begin
  r := 0;
  for i := 1 to 5 do
  begin
    if b[i] < 0 then exit;
    r := r + b[i];
    Sum := r
  end
end;
begin
  F(6);
  writeln;
  for k := 1 to 5 do a[k] := Fib(k + 3);
  Swap(a[1], a[5]);
  s := Sum(a);
  writeln(s, ' ', a[1], a[5]:3)
end.
