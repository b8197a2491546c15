uses graph;
procedure p(x: real);
var s: string;
begin readln(s) end;
begin
  p(1.5)
end.
